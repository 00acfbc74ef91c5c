// The display protocol of the form base class, driven through real forms in the real main
// window: the second display, the caller disabled and re-enabled, closing during the start,
// closing the main window while a form waits, the open-form counter, key preview and Enter.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <string>
#include <vector>

#include "frame/forms/ProbeForms.h"
#include "frame/MainForm.h"
#include "frame/VAVEREZ.h"
#include "frame/QZ_DISP_MOD.h"
#include "runtime/Globals.h"
#include "platform/forms/MsgBox.h"
#include "support/FormDriver.h"
#include "support/FrameButtons.h"
#include "support/RealMessageBox.h"

namespace {

// Returns the topmost sub-window of the workspace, because StackingOrder lists the windows from
// bottom to top. Callers use it only after at least one form is shown.
QMdiSubWindow* frontWindow(MainForm& m) {
    return m.mdiArea()->subWindowList(QMdiArea::StackingOrder).last();
}

}  // namespace

// The step given to whenShown runs while QZObjDsp is still waiting on TPROBE. It sees the values
// passed in, writes new ones, and cancels. The waiting display then copies the form's values back
// into the caller's variables.
TEST(DisplayProtocol, WaitingDisplayHandsValuesBackWhenTheFormCloses) {
    FormDriver d;
    FormDriver::openMenuForm();
    QString text = "IN";
    Integer num = 7;
    QString seenText;
    Integer seenNum = 0;
    d.whenShown("TPROBE", [&] {
        auto* f = static_cast<ProbeForm*>(FormDriver::form("TPROBE"));
        seenText = f->frAV1Text;
        seenNum = f->frAV2Num;
        f->frAV1Text = "OUT";
        f->frAV2Num = 9;
        FormDriver::click("TPROBE", "Btn_cancel");
    });
    // This returns only after the step has clicked Cancel, so every check below sees the state
    // after the form closed.
    EXPECT_EQ(TPROBE::QZObjDsp(text, num), 0);
    EXPECT_EQ(seenText, "IN");
    EXPECT_EQ(seenNum, 7);
    EXPECT_EQ(text, "OUT");
    EXPECT_EQ(num, 9);
    EXPECT_EQ(FormDriver::form("TPROBE"), nullptr);
    // One form is still open, the menu form opened at the start. So closing TPROBE does not end
    // the program.
    EXPECT_EQ(Qz_FormCount, 1);
    EXPECT_EQ(FormDriver::endCount(), 0);
}

// No menu form is opened here, so TPROBE is the only open form and closing it brings the count to
// zero.
TEST(DisplayProtocol, ClosingTheLastFormEndsTheProgramBeforeItsCallerResumes) {
    FormDriver d;
    QString text = "IN";
    d.whenShown("TPROBE", [&] {
        static_cast<ProbeForm*>(FormDriver::form("TPROBE"))->frAV1Text = "OUT";
        FormDriver::click("TPROBE", "Btn_cancel");
    });
    Integer num = 0;
    TPROBE::QZObjDsp(text, num);
    EXPECT_EQ(Qz_FormCount, 0);
    EXPECT_EQ(FormDriver::endCount(), 1);
    EXPECT_EQ(text, "IN");               // the end came first: nothing was handed back
    EXPECT_FALSE(d.main().isVisible());  // every window hidden by the shut-down
}

// A second QZObjDsp on a form that is already shown returns 0 without reading or writing its
// arguments. Here it is made from inside the first display's wait.
TEST(DisplayProtocol, SecondDisplayOfAShownFormDoesNothing) {
    FormDriver d;
    QString text = "A";
    Integer num = 1;
    QString text2 = "untouched";
    Integer num2 = 42;
    Integer result2 = -5;
    int countWhileOpen = -1;
    d.whenShown("TPROBE", [&] {
        countWhileOpen = Qz_FormCount;
        result2 = TPROBE::QZObjDsp(text2, num2);  // from code running inside the form's own wait
        FormDriver::click("TPROBE", "Btn_cancel");
    });
    TPROBE::QZObjDsp(text, num);
    EXPECT_EQ(result2, 0);
    EXPECT_EQ(text2, "untouched");
    EXPECT_EQ(num2, 42);
    // Only TPROBE is open, because no menu form was opened, so the count seen inside the wait is
    // 1.
    EXPECT_EQ(countWhileOpen, 1);
}

// The panel is minimised, and another free panel is then shown over it. Displaying the panel again
// must raise it, restore it to its designed size and make it the active form.
TEST(DisplayProtocol, AShownFormDisplayedAgainComesToTheFrontRestoredAndActive) {
    FormDriver d;
    FormDriver::openMenuForm();
    WFREEPROBE::QZObjDsp();
    QzForm* panel = FormDriver::form("WFREEPROBE");
    panel->subWindow()->showMinimized();
    QZMENUPROBE::QZObjDsp();
    // Lets queued activation and stacking events run before the preconditions are checked.
    FormDriver::settle();
    ASSERT_NE(d.main().activeForm(), panel);
    ASSERT_NE(frontWindow(d.main()), panel->subWindow());

    EXPECT_EQ(WFREEPROBE::QZObjDsp(), 0);
    FormDriver::settle();
    EXPECT_EQ(d.main().activeForm(), panel);
    EXPECT_EQ(frontWindow(d.main()), panel->subWindow());
    EXPECT_FALSE(panel->subWindow()->isMinimized());
    // Restoring gives back the designed frame size, not the minimised size.
    EXPECT_EQ(panel->subWindow()->size(), panel->designedFrameSize());
    // Three forms are open: the menu form, the free panel and the form shown by QZMENUPROBE.
    EXPECT_EQ(Qz_FormCount, 3);
}

// WPROBE waits for TPROBE, and a free panel is raised above both. Displaying WPROBE again must
// bring TPROBE to the front and make it active, with WPROBE directly beneath it, so the waiting
// form never covers the form it waits for.
TEST(DisplayProtocol, AWaitingFormDisplayedAgainBringsTheFormItWaitsForInFrontOfIt) {
    FormDriver d;
    FormDriver::openMenuForm();
    QzForm* front = nullptr;
    QzForm* active = nullptr;
    QzForm* below = nullptr;
    d.whenShown("WPROBE", [&] {
        // The TPROBE step is registered inside the WPROBE step, so it applies only once WPROBE is
        // shown and its step starts TPROBE's display.
        d.whenShown("TPROBE", [&] {
            QZMENUPROBE::QZObjDsp();  // a free panel comes up over both
            QString t;
            Integer n = 0;
            WPROBE::QZObjDsp(t, n);
            FormDriver::settle();
            const auto order = d.main().mdiArea()->subWindowList(QMdiArea::StackingOrder);
            front = qobject_cast<QzForm*>(order.last()->widget());
            // This is the window just under the front one. There are four windows at this point
            // (the menu, WPROBE, TPROBE and the free panel), so the index is valid.
            below = qobject_cast<QzForm*>(order[order.size() - 2]->widget());
            active = d.main().activeForm();
            // The free panel is closed before TPROBE is cancelled. TPROBE's display then returns
            // inside the WPROBE step, which goes on to cancel WPROBE.
            FormDriver::form("qz_menu")->UnloadForm();
            FormDriver::click("TPROBE", "Btn_cancel");
        });
        QString t;
        Integer n = 0;
        TPROBE::QZObjDsp(t, n);
        FormDriver::click("WPROBE", "Btn_cancel");
    });
    QString t;
    Integer n = 0;
    WPROBE::QZObjDsp(t, n);
    EXPECT_EQ(front, &QzForm::instance<TPROBE>());
    EXPECT_EQ(active, &QzForm::instance<TPROBE>());
    EXPECT_EQ(below, &QzForm::instance<WPROBE>());
}

// The menu form stays beneath the panels even when it is the active sub-window. Its frame matches
// the workspace viewport, and it keeps matching after the main window is resized.
TEST(DisplayProtocol, TheMenuFormStaysBehindThePanelsAndFillsTheWorkspace) {
    FormDriver d;
    FormDriver::openMenuForm();
    QzForm* menu = FormDriver::form("VAVEREZ");
    WFREEPROBE::QZObjDsp();
    // The menu is activated directly. The front-window check below shows that activation alone
    // does not raise it.
    d.main().mdiArea()->setActiveSubWindow(menu->subWindow());
    FormDriver::settle();
    EXPECT_EQ(d.main().activeForm(), menu);
    EXPECT_EQ(frontWindow(d.main()), FormDriver::form("WFREEPROBE")->subWindow());
    // The frame covers exactly the visible area of the workspace, with its origin at the
    // viewport's top-left.
    EXPECT_EQ(menu->subWindow()->geometry(), d.main().mdiArea()->viewport()->rect());
    EXPECT_EQ(VAVEREZ::QZObjDsp(), 0);  // displayed again: still behind
    FormDriver::settle();
    EXPECT_EQ(frontWindow(d.main()), FormDriver::form("WFREEPROBE")->subWindow());

    // The main window shrinks by 40 by 30 pixels. The menu frame must follow the new viewport
    // size.
    d.main().resize(d.main().width() - 40, d.main().height() - 30);
    FormDriver::settle();
    EXPECT_EQ(menu->subWindow()->geometry(), d.main().mdiArea()->viewport()->rect());
}

// A fixed-size panel never shows maximised: not when the workspace maximises it because a
// maximised window was active before it, and not when it is asked directly. It keeps its designed
// frame size.
TEST(DisplayProtocol, AFixedSizePanelIsNeverMaximised) {
    FormDriver d;
    FormDriver::openMenuForm();
    WFREEPROBE::QZObjDsp();
    FormDriver::form("WFREEPROBE")->subWindow()->showMaximized();
    WFIXEDPROBE::QZObjDsp();  // the workspace maximises a window activated after a maximised one
    FormDriver::settle();
    QzForm* fixed = FormDriver::form("WFIXEDPROBE");
    EXPECT_TRUE(fixed->isFixedSize());
    EXPECT_FALSE(fixed->subWindow()->isMaximized());
    fixed->subWindow()->showMaximized();
    FormDriver::settle();
    EXPECT_FALSE(fixed->subWindow()->isMaximized());
    EXPECT_EQ(fixed->subWindow()->size(), fixed->designedFrameSize());
    // The free panel is not fixed-size, so its earlier maximising was allowed.
    EXPECT_FALSE(FormDriver::form("WFREEPROBE")->isFixedSize());
}

// A click on a window's title bar, as the user's mouse gives it: on the active window's the
// control being typed in keeps the keys, without losing them even for a moment (its edit would
// end and its check run under the click); on another window's that window becomes the active one.
TEST(DisplayProtocol, AClickOnTheActiveWindowsTitleBarLeavesTheKeysWhereTheyWere) {
    // Counts every FocusOut event that reaches the watched control. It returns false so the
    // control still receives each event.
    class FocusLosses : public QObject {
    public:
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::FocusOut) ++count;
            return false;
        }
    };
    FormDriver d;
    FormDriver::openMenuForm();
    WFREEPROBE::QZObjDsp();
    WFIXEDPROBE::QZObjDsp();
    FormDriver::settle();
    QzForm* other = FormDriver::form("WFREEPROBE");
    QzForm* active = FormDriver::form("WFIXEDPROBE");
    ASSERT_EQ(d.main().activeForm(), active);
    // edtB is on the active fixed panel, the control the user is typing in.
    QWidget* typing = FormDriver::control("WFIXEDPROBE", "edtB");
    typing->setFocus();
    FormDriver::settle();
    ASSERT_EQ(QApplication::focusWidget(), typing);
    FocusLosses losses;
    // From here on, any loss of focus by the typing control, even a brief one, is counted.
    typing->installEventFilter(&losses);
    const auto clickTitle = [](QMdiSubWindow* frame) {
        // The click point is the horizontal middle of the frame at half the style's title-bar
        // height, so it lands on the title bar itself.
        const QPoint title(frame->width() / 2, frame->style()->pixelMetric(QStyle::PM_TitleBarHeight) / 2);
        QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, title);
        QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, title);
        FormDriver::settle();
    };
    clickTitle(active->subWindow());
    // A zero count means focus never left the control, not even for the duration of the click.
    EXPECT_EQ(losses.count, 0);
    EXPECT_EQ(QApplication::focusWidget(), typing);
    EXPECT_EQ(d.main().activeForm(), active);
    // A click on the title of a window that is not active makes that window's form the active one.
    clickTitle(other->subWindow());
    EXPECT_EQ(d.main().activeForm(), other);
    typing->removeEventFilter(&losses);
}

TEST(DisplayProtocol, TheFirstClickOnTheCloseBoxAfterAMessageBoxClosesTheForm) {
    // The pointer rests on the form's close box while a message box comes and goes (answered
    // by the keyboard); then one click, the mouse not moved: the form closes, as it does with
    // no message before the click.
    enum class Before { Nothing, AMessageByAButton, AQuestionAnsweredNo, ARefusalOfTheClose };
    // Each case builds its own driver and menu form, so nothing on screen carries over from the
    // previous case.
    for (Before before : {Before::Nothing, Before::AMessageByAButton, Before::AQuestionAnsweredNo,
                          Before::ARefusalOfTheClose}) {
        // Tags any failure with the case number: 0 to 3 in the order of the enum.
        SCOPED_TRACE(int(before));
        FormDriver d;
        FormDriver::openMenuForm();
        // Real message boxes are shown and their texts recorded. The count of recorded texts is
        // checked after the display returns.
        qztest::RealMessageBox boxes;
        bool refused = false;
        QStringList shown;
        d.whenShown("TPROBE", [&] {
            auto& form = QzForm::instance<TPROBE>();
            QMdiSubWindow* frame = form.subWindow();
            // The target is the centre of the close button in the frame's title bar.
            const QPoint box = qztest::titleBarButton(*frame, QStyle::SC_TitleBarCloseButton).center();
            // The pointer is placed on the close box before any message appears, so the later
            // clicks come with no mouse movement in between.
            QTest::mouseMove(frame, box);
            auto* button = FormDriver::control<QPushButton>("TPROBE", "Btn_enter");
            // The form is the connection's context, so Qt drops the connection when the form
            // object is destroyed. In two cases pressing the button brings up a message or a
            // Yes/No question.
            QObject::connect(button, &QPushButton::clicked, &form, [&] {
                if (before == Before::AMessageByAButton) qzui::MsgBox("Dato incorrecto");
                if (before == Before::AQuestionAnsweredNo) qzui::MsgBox("¿Continúa?", qzui::vbYesNo);
            });
            // In the refusal case, only the first close is refused, and a message is shown when it
            // is. Every later close, and every close in the other cases, is allowed.
            form.refusesClose = [&](ProbeForm&) {
                if (before != Before::ARefusalOfTheClose || refused) return false;
                refused = true;
                qzui::MsgBox("No puede cerrar todavía");
                return true;
            };
            // Escape is queued before the question appears, so the Yes/No box is answered without
            // the mouse.
            if (before == Before::AQuestionAnsweredNo) boxes.queueKey(Qt::Key_Escape);
            if (before == Before::AMessageByAButton || before == Before::AQuestionAnsweredNo) {
                button->setFocus();
                // Space on the focused push button clicks it, which runs the slot that brings up
                // the message box.
                QTest::keyClick(button, Qt::Key_Space);
            }
            const auto click = [&] {
                QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, box);
                QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, box);
                FormDriver::settle();
            };
            click();
            if (before == Before::ARefusalOfTheClose) {
                EXPECT_TRUE(refused);
                EXPECT_TRUE(form.isLoaded()) << "the first close was refused";
                // In the refusal case a second click is needed. It must close the form now that
                // the refusal has been used.
                if (form.isLoaded()) click();
            }
            // If the form is still loaded, the click did not reach the close box. The form is
            // unloaded so the waiting display returns and the loop can go on.
            if (form.isLoaded()) {
                ADD_FAILURE() << "the click was lost";
                form.UnloadForm();
            }
        });
        QString t;
        Integer n = 0;
        TPROBE::QZObjDsp(t, n);
        EXPECT_FALSE(d.watchdogFired());
        EXPECT_EQ(FormDriver::form("TPROBE"), nullptr);
        // Every case except Nothing shows exactly one box: the message, the question or the
        // refusal message.
        EXPECT_EQ(boxes.texts().size(), before == Before::Nothing ? 0 : 1);
        // The hook captures this case's locals by reference, so it is cleared before they go out
        // of scope and before the next case uses the same instance.
        QzForm::instance<TPROBE>().refusesClose = {};
    }
}

// While TPROBE is open its caller, the menu form, is disabled and recorded as caller(). When
// TPROBE closes, the menu is enabled again, becomes the active form and gets the keyboard focus.
TEST(DisplayProtocol, CallerIsDisabledWhileTheFormIsOpenThenReEnabledAndFocused) {
    FormDriver d;
    FormDriver::openMenuForm();
    QzForm* menu = FormDriver::form("VAVEREZ");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(d.main().activeForm(), menu);

    bool menuEnabledWhileOpen = true;
    QzForm* callerSeen = nullptr;
    d.whenShown("TPROBE", [&] {
        menuEnabledWhileOpen = menu->subWindow()->isEnabled();
        callerSeen = FormDriver::form("TPROBE")->caller();
        FormDriver::click("TPROBE", "Btn_cancel");
    });
    QString t;
    Integer n = 0;
    TPROBE::QZObjDsp(t, n);
    EXPECT_FALSE(menuEnabledWhileOpen);
    EXPECT_EQ(callerSeen, menu);
    EXPECT_TRUE(menu->subWindow()->isEnabled());
    EXPECT_EQ(d.main().activeForm(), menu);
    // Focus counts as returned if it is on the menu form itself or on any control inside it.
    EXPECT_TRUE(menu->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == menu);
    EXPECT_EQ(Qz_FormCount, 1);
    EXPECT_EQ(FormDriver::endCount(), 0);
}

// The displays nest, each waiting inside the one before: TPROBE waits inside the test, and WPROBE
// waits inside TPROBE's step. They unwind innermost first.
TEST(DisplayProtocol, NestedDisplaysStackAndEachCallerResumesInTurn) {
    FormDriver d;
    FormDriver::openMenuForm();
    QStringList order;
    d.whenShown("TPROBE", [&] {
        QString t;
        Integer n = 0;
        // TPROBE opens WPROBE and waits for it inside its own wait.
        d.whenShown("WPROBE", [&] {
            // TPROBE is WPROBE's caller, so it is disabled while WPROBE is open.
            EXPECT_FALSE(FormDriver::form("TPROBE")->subWindow()->isEnabled());
            order << "W shown";
            FormDriver::click("WPROBE", "Btn_cancel");
        });
        WPROBE::QZObjDsp(t, n);
        order << "W returned";
        // Once WPROBE's display returns, TPROBE is enabled again and active, just as the menu was
        // after its own child closed.
        EXPECT_TRUE(FormDriver::form("TPROBE")->subWindow()->isEnabled());
        EXPECT_EQ(d.main().activeForm(), FormDriver::form("TPROBE"));
        FormDriver::click("TPROBE", "Btn_cancel");
    });
    QString t;
    Integer n = 0;
    TPROBE::QZObjDsp(t, n);
    order << "T returned";
    // The recorded order shows that WPROBE's display returned before TPROBE's did.
    EXPECT_EQ(order, (QStringList{"W shown", "W returned", "T returned"}));
    EXPECT_EQ(Qz_FormCount, 1);
}

// The form opened by QZMENUPROBE is named qz_menu. A form it calls does not disable it.
TEST(DisplayProtocol, CallersNamedQzMenuOrTheFormItselfAreNotDisabled) {
    FormDriver d;
    // No menu form is opened here. keepProgramOpen lets the forms close without the program
    // ending.
    FormDriver::keepProgramOpen();
    QZMENUPROBE::QZObjDsp();
    QzForm* qzMenu = FormDriver::form("qz_menu");
    ASSERT_NE(qzMenu, nullptr);
    bool enabledWhileOpen = false;
    d.whenShown("TPROBE", [&] {
        enabledWhileOpen = qzMenu->subWindow()->isEnabled();
        FormDriver::click("TPROBE", "Btn_cancel");
    });
    QString t;
    Integer n = 0;
    TPROBE::QZObjDsp(t, n);
    EXPECT_TRUE(enabledWhileOpen);
}

// The onStart hook closes the form before it has waited at all. The display must return at once,
// with the values set during the start copied back and the caller enabled again.
TEST(DisplayProtocol, FormThatClosesDuringItsStartReturnsAtOnceWithItsValues) {
    FormDriver d;
    FormDriver::openMenuForm();
    auto& f = QzForm::instance<TPROBE>();
    f.onStart = [](ProbeForm& self) {
        self.frAV1Text = "NOT FOUND";
        self.frAV2Num = 3;
        self.closeRequest = QzTrue;
        self.shownFlag = QzTrue;  // form code closing during its start marks it shown first
        self.UnloadForm();
    };
    QString t = "KEY";
    Integer n = 1;
    EXPECT_EQ(TPROBE::QZObjDsp(t, n), 0);
    EXPECT_EQ(t, "NOT FOUND");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(FormDriver::form("TPROBE"), nullptr);
    EXPECT_TRUE(FormDriver::form("VAVEREZ")->subWindow()->isEnabled());
    EXPECT_EQ(Qz_FormCount, 1);
    // The watchdog did not fire, so the display never waited for a close that had already
    // happened.
    EXPECT_FALSE(d.watchdogFired());
}

// The main window is closed while TPROBE waits. The program ends during TPROBE's unload, so the
// menu is never enabled again and nothing is copied back into the caller's variables.
TEST(DisplayProtocol, ClosingTheMainWindowWhileAWaitingFormIsOpenEndsTheProgram) {
    FormDriver d;
    FormDriver::openMenuForm();
    QzForm* menu = FormDriver::form("VAVEREZ");
    bool callerReEnabled = false;
    QzForm::instance<TPROBE>().onUnloadHook = [&](ProbeForm&) {
        // Runs inside the form's Unload, after its caller reference was dropped.
        callerReEnabled = menu->subWindow() && menu->subWindow()->isEnabled();
    };
    int endsWhenTheDisplayReturned = -1;
    d.whenShown("TPROBE", [&] { d.main().close(); });
    QString t = "KEEP";
    Integer n = 5;
    TPROBE::QZObjDsp(t, n);
    // The end count is read as soon as the display returns. A count of 1 means the program had
    // already ended by then.
    endsWhenTheDisplayReturned = FormDriver::endCount();
    EXPECT_EQ(endsWhenTheDisplayReturned, 1);  // ended before the waiting caller could resume
    EXPECT_FALSE(callerReEnabled);
    EXPECT_EQ(FormDriver::form("TPROBE"), nullptr);
    EXPECT_EQ(FormDriver::form("VAVEREZ"), nullptr);
    EXPECT_EQ(Qz_FormCount, 0);
    EXPECT_TRUE(QZ_DISP_MOD::Ending());
    EXPECT_EQ(t, "KEEP");  // nothing handed back once the program is ending
    EXPECT_FALSE(d.main().isVisible());
}

// While actionFlag is set, a close from the control menu is refused: UnloadForm returns false and
// closeRequest stays false. A close caused by the main window still goes through, and since the
// menu is the only form, the program ends.
TEST(DisplayProtocol, ClosingIsRefusedDuringAnActionExceptWhenTheMainWindowCloses) {
    FormDriver d;
    FormDriver::openMenuForm();
    QzForm* menu = FormDriver::form("VAVEREZ");
    menu->actionFlag = QzTrue;
    EXPECT_FALSE(menu->UnloadForm(vbFormControlMenu));
    EXPECT_NE(FormDriver::form("VAVEREZ"), nullptr);
    EXPECT_EQ(menu->closeRequest, QzFalse);
    EXPECT_TRUE(menu->UnloadForm(vbFormMDIForm));
    EXPECT_EQ(FormDriver::form("VAVEREZ"), nullptr);
    EXPECT_EQ(FormDriver::endCount(), 1);
}

// UnloadForm with vbFormControlMenu returns false while the form is still starting. After
// shownFlag is set, the plain UnloadForm closes it.
TEST(DisplayProtocol, AFormNotYetShownCannotBeClosedByTheUser) {
    FormDriver d;
    bool refused = false;
    auto& f = QzForm::instance<TPROBE>();
    f.onStart = [&](ProbeForm& self) {
        refused = !self.UnloadForm(vbFormControlMenu);
        self.shownFlag = QzTrue;
        self.UnloadForm();
    };
    QString t;
    Integer n = 0;
    TPROBE::QZObjDsp(t, n);
    EXPECT_TRUE(refused);
}

// Closing the sub-window frame directly unloads the form just as the Cancel button does. The menu
// form stays, so the count is 1.
TEST(DisplayProtocol, TheWindowCloseButtonGoesThroughQueryUnload) {
    FormDriver d;
    FormDriver::openMenuForm();
    d.whenShown("TPROBE", [&] { FormDriver::form("TPROBE")->subWindow()->close(); });
    QString t;
    Integer n = 0;
    TPROBE::QZObjDsp(t, n);
    EXPECT_EQ(FormDriver::form("TPROBE"), nullptr);
    EXPECT_EQ(Qz_FormCount, 1);
}

// A non-waiting panel's display returns as soon as the panel is shown. It leaves the menu enabled,
// because a panel that does not wait does not disable its caller.
TEST(DisplayProtocol, NonWaitingFormReturnsAsSoonAsItIsShown) {
    FormDriver d;
    FormDriver::openMenuForm();
    EXPECT_EQ(WFREEPROBE::QZObjDsp(), 0);
    QzForm* f = FormDriver::form("WFREEPROBE");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->shownFlag, QzTrue);
    EXPECT_TRUE(FormDriver::form("VAVEREZ")->subWindow()->isEnabled());
    // The menu form and the panel make two open forms.
    EXPECT_EQ(Qz_FormCount, 2);
    // The menu form may close while the panel stays: the program runs on for the panel.
    FormDriver::form("VAVEREZ")->UnloadForm();
    EXPECT_EQ(FormDriver::endCount(), 0);
    // The panel was the last open form, so unloading it ends the program.
    f->UnloadForm();
    EXPECT_EQ(FormDriver::endCount(), 1);
}

TEST(DisplayProtocol, MissingPicturesLeaveControlsEmptyWithoutAMessage) {
    // An empty temporary directory is used as the picture path, so none of the form's pictures can
    // be found. It is set before the driver so the form reads it when it loads.
    QTemporaryDir pictures;
    Qz_GraphPath = pictures.path() + "/";
    FormDriver d;
    d.whenShown("TPROBE", [&] { FormDriver::click("TPROBE", "Btn_cancel"); });
    QString t;
    Integer n = 0;
    TPROBE::QZObjDsp(t, n);
    EXPECT_FALSE(QzForm::instance<TPROBE>().picturesFound);
    EXPECT_TRUE(FormDriver::takeMessages().isEmpty());
}

// The form's size comes from its designed client area: 6330 by 2460, divided by 15, gives 422 by
// 164. Its frame is centred in the workspace viewport.
TEST(DisplayProtocol, FormIsSizedFromItsDesignedClientAreaAndCentred) {
    FormDriver d;
    FormDriver::openMenuForm();
    d.whenShown("TPROBE", [&] {
        QzForm* f = FormDriver::form("TPROBE");
        EXPECT_EQ(f->size(), QSize(6330 / 15, 2460 / 15));
        const QSize area = d.main().mdiArea()->viewport()->size();
        const QRect frame = f->subWindow()->geometry();
        // The tolerance of one pixel allows for integer halving when the free space is odd.
        EXPECT_NEAR(frame.x(), (area.width() - frame.width()) / 2, 1);
        EXPECT_NEAR(frame.y(), (area.height() - frame.height()) / 2, 1);
        FormDriver::click("TPROBE", "Btn_cancel");
    });
    QString t;
    Integer n = 0;
    TPROBE::QZObjDsp(t, n);
}

// Return moves the focus forward in tab order: from edtA to cmbC, then from the combo box to edtB.
TEST(DisplayProtocol, EnterMovesToTheNextControlAsTabDoes) {
    FormDriver d;
    QString focusAfterA, focusAfterCombo;
    d.whenShown("TPROBE", [&] {
        FormDriver::key("TPROBE", "edtA", Qt::Key_Return);
        focusAfterA = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // The key goes to whichever widget got the focus from the first Return, which is the combo
        // box when the form behaves.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        focusAfterCombo = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        FormDriver::click("TPROBE", "Btn_cancel");
    });
    QString t;
    Integer n = 0;
    TPROBE::QZObjDsp(t, n);
    EXPECT_EQ(focusAfterA, "cmbC");
    EXPECT_EQ(focusAfterCombo, "edtB");
}

// The form sees each key before the control does, and records it in keys. While eventGuard is set,
// the key is still recorded but never reaches the control.
TEST(DisplayProtocol, TheFormSeesEveryKeyFirstAndItsGuardDropsKeysWhileBusy) {
    FormDriver d;
    QList<int> keys;
    QString textWhileBusy;
    d.whenShown("TPROBE", [&] {
        auto* f = static_cast<ProbeForm*>(FormDriver::form("TPROBE"));
        FormDriver::type("TPROBE", "edtA", "ab");
        f->eventGuard = QzTrue;  // a click of the form is being handled
        FormDriver::type("TPROBE", "edtA", "c");
        f->eventGuard = QzFalse;
        textWhileBusy = FormDriver::control<QLineEdit>("TPROBE", "edtA")->text();
        keys = f->keys;
        FormDriver::click("TPROBE", "Btn_cancel");
    });
    QString t;
    Integer n = 0;
    TPROBE::QZObjDsp(t, n);
    // Qt::Key_A through Qt::Key_C are 65 to 67, so the typed c was recorded even though it was
    // dropped.
    EXPECT_EQ(keys, (QList<int>{65, 66, 67}));
    // The c typed while the guard was set never reached the line edit.
    EXPECT_EQ(textWhileBusy, "ab");
}

// Unloading the form clears status panels 1 to 3 of the main window, whatever text was set in
// them.
TEST(DisplayProtocol, StatusPanelsAreClearedOnUnload) {
    FormDriver d;
    FormDriver::openMenuForm();
    d.whenShown("TPROBE", [&] {
        d.main().setPanelText(1, "Inserta");
        d.main().setPanelText(2, "Done");
        d.main().setPanelText(3, "50%");
        FormDriver::click("TPROBE", "Btn_cancel");
    });
    QString t;
    Integer n = 0;
    TPROBE::QZObjDsp(t, n);
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(d.main().panelText(p).isEmpty()) << p;
}

TEST(DisplayProtocol, WatchdogEndsAWaitThatWouldLastForEverAndEveryLaterOneAtOnce) {
    // Checks the test support itself: a form nobody closes must not hang the test, whatever
    // steps the test took before it, and a step still waiting for what never comes does not
    // keep the wait alive. Once it has fired, a later waiting panel nobody closes ends as it
    // starts: each wait a failure naming the form it waited for.
    enum class Case { Nothing, AClosedWaitBefore, AStepThatNeverRuns, AnotherWaitingPanelAfter };
    for (Case c :
         {Case::Nothing, Case::AClosedWaitBefore, Case::AStepThatNeverRuns, Case::AnotherWaitingPanelAfter}) {
        SCOPED_TRACE(int(c));
        // Collects the failures that the driver reports, so the checks below can read their
        // messages.
        testing::TestPartResultArray failures;
        bool firedEarly = false, fired = false, laterReturned = false;
        {
            // While this reporter is in scope, failures raised on this thread are captured into
            // the array instead of failing this test. The expected watchdog failures are therefore
            // checked, not reported.
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            // This driver gets a 200 time limit, so the watchdog fires quickly in every case.
            FormDriver d(200);
            FormDriver::keepProgramOpen();
            QString t;
            Integer n = 0;
            if (c == Case::AClosedWaitBefore) {
                d.whenShown("TPROBE", [] { FormDriver::click("TPROBE", "Btn_cancel"); });
                TPROBE::QZObjDsp(t, n);
                // A wait that was closed in time must not fire the watchdog, even though another
                // wait follows it.
                firedEarly = d.watchdogFired();
            }
            // Registers a step whose condition is never true. It must not keep the later wait
            // alive past the limit.
            if (c == Case::AStepThatNeverRuns) d.when([] { return false; }, [] {});
            // Nobody closes TPROBE in this wait, so only the watchdog can end it.
            TPROBE::QZObjDsp(t, n);
            fired = d.watchdogFired();
            if (c == Case::AnotherWaitingPanelAfter) {
                // After the watchdog has fired, this second wait ends at once, adding a second
                // failure that names WPROBE.
                WPROBE::QZObjDsp(t, n);
                laterReturned = true;
            }
        }
        EXPECT_FALSE(firedEarly);
        EXPECT_TRUE(fired);
        std::vector<std::string> messages;
        for (int i = 0; i < failures.size(); ++i) messages.push_back(failures.GetTestPartResult(i).message());
        // There is one failure for the TPROBE wait, plus one more only in the case with a later
        // waiting panel.
        ASSERT_EQ(messages.size(), c == Case::AnotherWaitingPanelAfter ? 2u : 1u);
        EXPECT_NE(messages[0].find("watchdog: the test was still waiting after its time limit, for TPROBE"),
                  std::string::npos)
            << messages[0];
        if (c != Case::AnotherWaitingPanelAfter) continue;
        EXPECT_TRUE(laterReturned);
        EXPECT_NE(messages[1].find("watchdog: the wait for WPROBE ended at once"), std::string::npos)
            << messages[1];
    }
}

// Each of the three waits sleeps 750 ms, well within the 2000 limit. Together they take 2250,
// which is past it. The watchdog must still not fire, because it times each wait separately.
TEST(DisplayProtocol, WatchdogAllowsEachWaitItsTimeNotTheWholeTest) {
    // Each step's own work (a print, say) well within the limit and all of it together past
    // it: the watchdog measures one wait, so a test of many slow steps is not cut short.
    FormDriver d(2000);
    FormDriver::keepProgramOpen();
    for (int i = 0; i < 3; ++i) {
        d.whenShown("TPROBE", [] {
            QThread::msleep(750);
            FormDriver::click("TPROBE", "Btn_cancel");
        });
        QString t;
        Integer n = 0;
        TPROBE::QZObjDsp(t, n);
        EXPECT_EQ(FormDriver::form("TPROBE"), nullptr);
    }
    FormDriver::settle();
    EXPECT_FALSE(d.watchdogFired());
}

#include <QTableWidget>

// Return pressed inside a grid's cell editor stays with the grid. The focus does not move on to
// the next control as it would elsewhere on the form.
TEST(DisplayProtocol, EnterInsideAGridIsLeftToTheGrid) {
    FormDriver d;
    QString focusAfter;
    d.whenShown("TPROBE", [&] {
        QzForm* f = FormDriver::form("TPROBE");
        // The grid is created at run time, parented to the form. Its ownership and its focus
        // handling therefore go through the form.
        auto* table = new QTableWidget(2, 2, f);
        table->setObjectName("grid");
        table->setGeometry(10, 100, 200, 80);
        table->show();
        table->setFocus();
        table->setCurrentCell(0, 0);
        // A new 2 by 2 QTableWidget has no items, so an item is created first whenever item(0, 0)
        // is null. The comma expression then passes that new item to editItem.
        table->editItem(table->item(0, 0) ? table->item(0, 0)
                                          : (table->setItem(0, 0, new QTableWidgetItem), table->item(0, 0)));
        // After editItem, the focus widget is the cell editor, and that editor receives the Return
        // key.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Return);
        QWidget* now = QApplication::focusWidget();
        // The result counts as grid if the focus is on the table or on any widget inside it, such
        // as the editor.
        focusAfter =
            now == table || table->isAncestorOf(now) ? "grid" : (now ? now->objectName() : QString());
        FormDriver::click("TPROBE", "Btn_cancel");
    });
    QString t;
    Integer n = 0;
    TPROBE::QZObjDsp(t, n);
    EXPECT_EQ(focusAfter, "grid");
}

// Return on a focused button clicks that button exactly once. Escape pressed in a field goes to
// the form's cancel button, which closes the form.
TEST(DisplayProtocol, EnterPressesAFocusedButtonAndEscTheCancelButton) {
    FormDriver d;
    FormDriver::openMenuForm();
    int okClicks = 0;
    d.whenShown("TPROBE", [&] {
        auto* ok = FormDriver::control<QPushButton>("TPROBE", "Btn_enter");
        QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
        FormDriver::key("TPROBE", "Btn_enter", Qt::Key_Return);
        FormDriver::key("TPROBE", "edtA", Qt::Key_Escape);  // closes through the Cancel button
    });
    QString t;
    Integer n = 0;
    TPROBE::QZObjDsp(t, n);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(FormDriver::form("TPROBE"), nullptr);
}
