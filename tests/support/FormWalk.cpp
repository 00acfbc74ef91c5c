/*
 * Opens each program window in a test, looks at it once it is shown, closes it again and fails the
 * test when it never showed or stayed open. walkWindow queues a step on the driver that fires once
 * shownWindow finds the window, so a form that waits is handled from inside its own nested loop.
 * Only then does it call `open`. WindowWalk sets up the menu form with the program held open,
 * hands every window to one callback, and discards all forms afterwards.
 */
#include "support/FormWalk.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "frame/Registry.h"
#include "frame/VAVEREZ.h"
#include "frame/forms/QzForm.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Globals.h"
#include "BuildPaths.h"

namespace qztest {

QWidget* shownWindow(const QString& name) {
    // A loaded form counts only once shownFlag is set; before that this returns null without
    // scanning the top-level windows.
    if (QzForm* f = FormDriver::form(name)) return f->shownFlag ? f : nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) return w;
    }
    return nullptr;
}

void walkWindow(FormDriver& driver, const QString& name, const std::function<void()>& open,
                std::function<void(QWidget*)> whileUp) {
    // Shared with the queued step, so the flag stays alive if the step runs after a timed-out wait
    // has returned.
    auto seen = std::make_shared<bool>(false);
    driver.when([name] { return shownWindow(name) != nullptr; },
                [name, seen, whileUp = std::move(whileUp)] {
                    *seen = true;
                    whileUp(shownWindow(name));
                    // Looked up again because whileUp may have closed the window itself.
                    QWidget* w = shownWindow(name);
                    if (!w) return;
                    // A sheet opened on an empty record warns on closing (no activity, a letter
                    // missing): those answers are not what a walk is about.
                    for (int i = 0; i < 8; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
                    if (auto* f = qobject_cast<QzForm*>(w))
                        f->UnloadForm();
                    else
                        w->close();
                    qzui::MsgBoxSeam::clear();
                });
    // Called after the step is queued: a waiting display entry returns only once that step has
    // closed the form.
    open();
    EXPECT_TRUE(QTest::qWaitFor([seen] { return *seen; }, 3000)) << name.toStdString() << " never showed";
    FormDriver::settle();
    EXPECT_EQ(shownWindow(name), nullptr) << name.toStdString() << " stayed open";
}

void WindowWalk::SetUp() {
    Qz_GraphPath = QString(QZ_PICTURE_DIR) + "/";
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);  // the menu form's upgrade warning
    FormDriver::keepProgramOpen();
    VAVEREZ::QZObjDsp();
    qzui::MsgBoxSeam::clear();
}

void WindowWalk::forEveryWindow(
    const std::function<void(const QString& name, const std::function<void()>& open)>& each) {
    for (const QString& name : qzregistry::formNames()) each(name, [name] { qzregistry::openForm(name); });
    auto* menu = static_cast<VAVEREZ*>(FormDriver::form("VAVEREZ"));
    ASSERT_NE(menu, nullptr);
    for (const QString& name : qzregistry::menuEntryNames())
        each(name, [menu, name] { qzregistry::menuEntry(name)(*menu); });
    // The open lambdas read mode when called, so it is set before each one.
    for (const ReachedForms::Form& f : reached.list()) {
        reached.mode = "INS";
        each(QString::fromLatin1(f.name), f.open);
    }
}

void WindowWalk::TearDown() {
    QzForm::discardAll();
    Qz_GraphPath.clear();
}

}  // namespace qztest
