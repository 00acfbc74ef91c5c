// WindowMessage: while it lives, every message box is answered with its default button the way
// a real one behaves towards the focus: the box is a window of its own, so while it shows the
// program's window is not the active one. A focus move made meanwhile only takes effect when
// the program's window is active again, and then arrives as a window-activation focus event,
// not as the user moving between fields.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "platform/forms/MsgBox.h"

namespace qztest {

class WindowMessage {
public:
    WindowMessage() {
        qzui::MsgBoxSeam::setUnexpectedHandler([this](const QString&) {
            // A message right after another finds the box still active: the window to go back
            // to is still the one before the first.
            if (QApplication::activeWindow() != box_.get()) program_ = QApplication::activeWindow();
            QPointer<QWidget> program = program_;
            box_->show();
            box_->activateWindow();
            QApplication::processEvents();
            // The box closes when its answer is returned; the program's window is active again.
            QTimer::singleShot(0, [program] {
                if (program) program->activateWindow();
            });
        });
    }
    ~WindowMessage() {
        qzui::MsgBoxSeam::setUnexpectedHandler([](const QString& prompt) {
            ADD_FAILURE() << "unexpected message box: " << prompt.toStdString();
        });
    }
    WindowMessage(const WindowMessage&) = delete;
    WindowMessage& operator=(const WindowMessage&) = delete;

private:
    std::unique_ptr<QWidget> box_ = std::make_unique<QWidget>();
    QPointer<QWidget> program_;  // the program's window the messages came from
};

}  // namespace qztest
