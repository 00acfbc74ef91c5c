// RealMessageBox: while it lives, the program's messages are the real boxes, each a window of
// its own running its own event loop, recorded by the seam as any message is, and answered as
// the user answers them: by a key pressed on the box once it is up (Enter, its default button,
// unless the test queued another key). A step given to whileUp() runs while each box is up,
// before its key (the mouse moving and clicking over the workspace, say); one given to
// afterUp() runs once the box has gone, from the next turn of whatever loop runs then.
// Answers queued through the seam still go before any box, as they always do.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QMessageBox;

namespace qztest {

class RealMessageBox {
public:
    RealMessageBox();
    ~RealMessageBox();
    RealMessageBox(const RealMessageBox&) = delete;
    RealMessageBox& operator=(const RealMessageBox&) = delete;

    // The key that answers the next box; Enter for every box after the queued ones.
    void queueKey(int key);
    void whileUp(std::function<void()> step) { whileUp_ = std::move(step); }
    void afterUp(std::function<void()> step) { afterUp_ = std::move(step); }

    // The texts of the boxes answered so far, in order.
    const QStringList& texts() const { return texts_; }

    // The mouse moved over the workspace's bare background (no form under it) and clicked
    // there, as a user's hand does while a box is up.
    static void moveAndClickOverWorkspace();

private:
    void tick();

    QTimer timer_;
    std::deque<int> keys_;
    std::function<void()> whileUp_;
    std::function<void()> afterUp_;
    QPointer<QMessageBox> answering_;  // the box whose key was pressed, until it has gone
    int pressesOnOne_ = 0;
    QStringList texts_;
};

}  // namespace qztest
