/*
 * Answers real QMessageBox windows by keystrokes from a 1 ms timer, with the message-box seam
 * switched to real boxes while the object lives. Each tick first settles the box already pressed;
 * once that box has gone, it runs `afterUp_` and clears the state. Only then does it look for a
 * new visible modal box: it records the box's text, runs `whileUp_` and presses the next queued
 * key or Enter. `answering_` and `pressesOnOne_` together mark a pressed box, so no box gets a
 * second key.
 */
#include "support/RealMessageBox.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include "frame/MainForm.h"
#include "platform/forms/MsgBox.h"

namespace qztest {

RealMessageBox::RealMessageBox() {
    qzui::MsgBoxSeam::setRealBoxes(true);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start();
}

RealMessageBox::~RealMessageBox() {
    timer_.stop();
    qzui::MsgBoxSeam::setRealBoxes(false);
}

void RealMessageBox::queueKey(int key) {
    keys_.push_back(key);
}

void RealMessageBox::tick() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // `pressesOnOne_` counts the ticks since the key was pressed. While the same box stays up the
    // tick waits; at 2000 ticks the test fails and the box is rejected.
    if (pressesOnOne_ > 0) {
        if (answering_ && answering_ == box && box->isVisible()) {
            // A key that does not close its box would leave the test waiting: some more
            // turns, then the test fails and the box is closed for it.
            if (++pressesOnOne_ < 2000) return;
            ADD_FAILURE() << "a message box did not close on its key: " << box->text().toStdString();
            box->reject();
            return;
        }
        // The pressed box is gone, or another box replaced it. The state is cleared first, so that
        // a box found later in this tick counts as new.
        answering_ = nullptr;
        pressesOnOne_ = 0;
        if (afterUp_) afterUp_();
    }
    if (!box || !box->isVisible()) return;
    texts_ << box->text();
    if (whileUp_) whileUp_();
    int key = Qt::Key_Return;
    if (!keys_.empty()) {
        key = keys_.front();
        keys_.pop_front();
    }
    answering_ = box;
    pressesOnOne_ = 1;
    QWidget* focus = box->focusWidget();
    // The key goes where a user's keystroke lands: the box's focus widget when it has one,
    // otherwise the box itself.
    QTest::keyClick(focus ? focus : static_cast<QWidget*>(box), Qt::Key(key));
}

void RealMessageBox::moveAndClickOverWorkspace() {
    MainForm* main = MainForm::instance();
    if (!main) return;
    QWidget* viewport = main->mdiArea()->viewport();
    // The first corner of the workspace that no window covers.
    const QRect area = viewport->rect().adjusted(4, 4, -4, -4);
    // The points are tried in this order, inset 4 pixels from the edges. A point inside any
    // visible subwindow is skipped, and when all four are covered nothing is clicked.
    for (const QPoint& p : {area.bottomRight(), area.bottomLeft(), area.topRight(), area.center()}) {
        bool covered = false;
        for (QMdiSubWindow* s : main->mdiArea()->subWindowList()) {
            if (s->isVisible() && s->geometry().contains(p)) covered = true;
        }
        if (covered) continue;
        QTest::mouseMove(viewport, p);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, p);
        return;
    }
}

}  // namespace qztest
