// Ctrl+F4 closes the active form as its close box does, on every form that shows one, whatever
// the platform binds the key to: X binds it to nothing, the offscreen platform to the frame's
// own close command. The walks take that binding away so that only the program's handling of
// the key is left, and check apart that, where the platform binds it, the form closes once.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

#include "frame/Registry.h"
#include "frame/VAVEREZ.h"
#include "frame/forms/QzForm.h"
#include "platform/forms/MsgBox.h"
#include "support/FormWalk.h"
#include "support/FrameButtons.h"
#include "support/ReachedForms.h"

namespace {

const QKeySequence CloseKey(Qt::ControlModifier | Qt::Key_F4);

// The frame's own commands bound to Ctrl+F4 (the platform's binding of its close command).
QList<QAction*> platformCloseBindings(QMdiSubWindow& frame) {
    QList<QAction*> bound;
    for (QAction* a : frame.findChildren<QAction*>()) {
        if (a->shortcuts().contains(CloseKey)) bound << a;
    }
    return bound;
}

void unbind(QMdiSubWindow& frame) {
    for (QAction* a : platformCloseBindings(frame)) {
        QList<QKeySequence> keys = a->shortcuts();
        keys.removeAll(CloseKey);
        a->setShortcuts(keys);
    }
}

// Counts the close requests that reach a frame.
class CloseCount : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close) ++count;
        return false;
    }
};

void pressCloseKey(QzForm& form) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && form.isAncestorOf(focus) ? focus : static_cast<QWidget*>(&form), Qt::Key_F4,
                    Qt::ControlModifier);
    FormDriver::settle();
}

class CloseKeyWalk : public qztest::WindowWalk {
protected:
    // Opens the window, presses Ctrl+F4 in it with the platform's binding taken away, and
    // checks that a form with a close box closed and one without stayed.
    void walk(const QString& name, const std::function<void()>& open) {
        qztest::walkWindow(driver, name, open, [this, name](QWidget* w) {
            auto* form = qobject_cast<QzForm*>(w);
            if (!form || !form->subWindow()) return;  // a window of its own: the window manager's
            FormDriver::settle();
            QMdiSubWindow& frame = *form->subWindow();
            const bool closeBox = qztest::titleBarButton(frame, QStyle::SC_TitleBarCloseButton).isValid();
            unbind(frame);
            // A sheet opened on an empty record warns on closing: those answers are not what
            // this walk is about.
            for (int i = 0; i < 8; ++i) qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
            pressCloseKey(*form);
            qzui::MsgBoxSeam::clear();
            const bool closed = !FormDriver::form(name) || !FormDriver::form(name)->isLoaded();
            EXPECT_EQ(closed, closeBox)
                << name.toStdString()
                << (closeBox ? ": Ctrl+F4 left it open" : ": closed without a close box");
            ++walked;
        });
    }
    int walked = 0;
};

TEST_F(CloseKeyWalk, CtrlF4ClosesEveryFormWithACloseBoxAndNoOther) {
    forEveryWindow([this](const QString& name, const std::function<void()>& open) { walk(name, open); });
    EXPECT_GT(walked, 40);
}

// Where the platform binds Ctrl+F4 to the frame's close command, the program takes the key
// first: the form closes once, and the platform's command never runs.
TEST_F(CloseKeyWalk, WhereThePlatformBindsCtrlF4TheFormClosesOnce) {
    int platformRuns = 0;
    auto closes = std::make_shared<CloseCount>();
    bool closed = false;
    qztest::walkWindow(
        driver, "WVENCIMIENTOS", [] { qzregistry::openForm("WVENCIMIENTOS"); },
        [&](QWidget* w) {
            auto* form = qobject_cast<QzForm*>(w);
            ASSERT_NE(form, nullptr);
            QMdiSubWindow& frame = *form->subWindow();
            for (QAction* a : platformCloseBindings(frame))
                QObject::connect(a, &QAction::triggered, [&platformRuns] { ++platformRuns; });
            frame.installEventFilter(closes.get());
            pressCloseKey(*form);
            closed = !form->isLoaded();
        });
    EXPECT_TRUE(closed);
    EXPECT_EQ(closes->count, 1);
    EXPECT_EQ(platformRuns, 0);
}

}  // namespace
