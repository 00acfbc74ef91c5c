/*
 * Drives a real QFileDialog from a test by keystrokes. The constructor turns the dialog seam's
 * test mode off and starts a 1 ms timer that polls for the active modal file dialog. Once that
 * dialog is visible and is the active window, the timer stops, `met_` is set and `answer()` types
 * each path in turn, pressing Enter after each. The destructor stops the timer and puts the seam
 * back in test mode.
 */
#include "support/RealFolderBrowser.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "runtime/QZCMDDLG_MOD.h"

namespace qztest {

RealFolderBrowser::RealFolderBrowser(QStringList paths, Next next) : paths_(std::move(paths)), next_(next) {
    QZCMDDLG_MOD::DialogSeam::setTestMode(false);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Typed into once it is up with the keyboard, as the user sees it.
        if (!dialog || !dialog->isVisible() || QApplication::activeWindow() != dialog) return;
        // Stopped before answering, because `answer()` runs event loops through `processEvents`,
        // and a further tick there would start typing into the same dialog again.
        timer_.stop();
        met_ = true;
        answer();
    });
    timer_.start();
}

RealFolderBrowser::~RealFolderBrowser() {
    timer_.stop();
    QZCMDDLG_MOD::DialogSeam::setTestMode(true);
}

void RealFolderBrowser::answer() {
    // Held in a QPointer because Enter on an accepted path closes the dialog and may delete it;
    // every later use checks the pointer first.
    QPointer<QFileDialog> dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!box) {
        ADD_FAILURE() << "the folder browser has no path box";
        dialog->reject();
        return;
    }
    // The walk ends early once the dialog is gone or hidden. With three paths where the second is
    // accepted, the third is never typed.
    for (int i = 0; i < paths_.size() && dialog && dialog->isVisible(); ++i) {
        QWidget* keys = QApplication::focusWidget();
        // After the first path, the click gives the path box the keyboard and Ctrl+A selects its
        // text, so the new path replaces the old one.
        if (i > 0 && next_ == Next::ClickAndSelectAll) {
            QTest::mouseClick(box, Qt::LeftButton);
            keys = box;  // the box clicked takes what is typed
            QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        }
        if (!keys || keys->window() != dialog) {
            ADD_FAILURE() << "the folder browser does not have the keyboard before path " << i + 1;
            break;
        }
        QTest::keyClicks(keys, paths_[i]);
        // A refusal's box runs its own loop here, answered by the test's RealMessageBox.
        QTest::keyClick(keys, Qt::Key_Return);
        // Three event turns let the dialog act on Enter, accepting or refusing, before the next
        // path is checked.
        for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
    }
    if (dialog && dialog->isVisible()) {
        ADD_FAILURE() << "the folder browser is still open after the last path; its box shows "
                      << box->text().toStdString();
        dialog->reject();
    }
}

}  // namespace qztest
