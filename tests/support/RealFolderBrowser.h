// RealFolderBrowser: while it lives, the program's next folder browser is Qt's own dialog (the
// dialog seam out of the way), answered as the user answers it, with keys: each path typed
// where the keyboard is and ended by Enter. A path the browser refuses brings its message box,
// which the test's RealMessageBox answers by Enter; the next path is typed straight away, or
// after a click in the path box and Ctrl+A. A browser still open after the last path is a
// failure, and is cancelled.
#pragma once

#include <QStringList>
#include <QTimer>

namespace qztest {

class RealFolderBrowser {
public:
    enum class Next { StraightAway, ClickAndSelectAll };

    explicit RealFolderBrowser(QStringList paths, Next next = Next::StraightAway);
    ~RealFolderBrowser();
    RealFolderBrowser(const RealFolderBrowser&) = delete;
    RealFolderBrowser& operator=(const RealFolderBrowser&) = delete;

    // Whether a browser was met.
    bool met() const { return met_; }

private:
    void answer();

    QTimer timer_;
    QStringList paths_;
    Next next_;
    bool met_ = false;
};

}  // namespace qztest
