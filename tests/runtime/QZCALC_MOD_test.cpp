// The calculator, driven through its real buttons and keys inside its own modal loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "PrintQt.h"
#include "platform/forms/MsgBox.h"
#include "runtime/Calc.h"
#include "runtime/QZCALC_MOD.h"

namespace {

using qzui::MsgBoxSeam;

QString buttonName(const QString& step) {
    static const QStringList macros = {"C", "CE", "(", ")", "M", "MR", "+/-", "="};
    static const QString operators = "+-*/%";
    // Checked before the single-digit rule because "00" has two characters and is named as a digit
    // button of its own.
    if (step == "00") return "Digit_10";
    if (step.size() == 1 && step[0].isDigit()) return "Digit_" + step;
    if (step == ".") return "Point";
    if (step.size() == 1 && operators.contains(step[0]))
        return QString("Operator_%1").arg(operators.indexOf(step[0]));
    if (macros.contains(step)) return QString("Macros_%1").arg(macros.indexOf(step));
    if (step == "OFF") return "Cancel";
    if (step == "Select") return "Select";
    return QString();
}

// A step is a button caption (clicked with the mouse); "key:" followed by typed characters or
// one of the names Backspace, Enter, Esc (pressed on the focused widget); or "space:" and a
// button's name (Space pressed on that button while it has the focus).
void perform(Calc* calc, const QString& step) {
    // Pressing Space on a focused button activates it through the keyboard, with no mouse press;
    // EnterEscAndSpaceDoNotCloseIt relies on that difference.
    if (step.startsWith("space:")) {
        auto* button = calc->findChild<QPushButton*>(step.mid(6));
        ASSERT_NE(button, nullptr) << step.toStdString();
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        return;
    }
    if (step.startsWith("key:")) {
        const QString keys = step.mid(4);
        // Keys go to whichever widget holds the focus, falling back to the calculator itself when
        // nothing in the application has it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : calc;
        if (keys == "Backspace")
            QTest::keyClick(target, Qt::Key_Backspace);
        else if (keys == "Enter")
            QTest::keyClick(target, Qt::Key_Return);
        else if (keys == "Esc")
            QTest::keyClick(target, Qt::Key_Escape);
        else
            QTest::keyClicks(target, keys);
        return;
    }
    // ASSERT_NE in this void helper only returns from perform, so runCalculator goes on with the
    // next step after a failure.
    auto* button = calc->findChild<QPushButton*>(buttonName(step));
    ASSERT_NE(button, nullptr) << step.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// The outcome of one scripted session: displays and states get one entry per step that left the
// dialog open.
struct CalcRun {
    double result = 0;
    QStringList displays;  // what the label showed after each step, while open
    // entryState() after each step, kept in step with displays.
    QList<int> states;
    // Set when the steps left the dialog open and the script had to reject it; the cases expect
    // false because their last step closes it.
    bool closedByScript = false;
};

// ShowCalculator runs the dialog's modal loop and blocks, so the steps are queued with a zero
// timer that fires inside that loop. The lambda fills run by reference while ShowCalculator is
// still blocked.
CalcRun runCalculator(double value, const QStringList& steps) {
    CalcRun run;
    QTimer::singleShot(0, [&] {
        auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget());
        if (!calc) {
            ADD_FAILURE() << "the calculator is not shown";
            return;
        }
        // Activating the window gives it the focus that "key:" steps send their keys to.
        calc->activateWindow();
        for (const QString& step : steps) {
            // Any step after the one that closed the dialog is a failure, not a silent no-op.
            if (!calc->isVisible()) {
                ADD_FAILURE() << "closed before " << step.toStdString();
                return;
            }
            perform(calc, step);
            // Nothing is recorded for the closing step, so "sum" has five steps but only four
            // displays.
            if (calc->isVisible()) {
                // The visible "Result" label must always show the same text as display().
                EXPECT_EQ(calc->findChild<QLabel*>("Result")->text(), calc->display());
                run.displays << calc->display();
                run.states << calc->entryState();
            }
        }
        // A session whose steps leave the dialog open is ended with reject, so ShowCalculator can
        // return.
        if (calc->isVisible()) {
            run.closedByScript = true;
            calc->reject();
        }
    });
    run.result = QZCALC_MOD::ShowCalculator(value);
    return run;
}

struct Case {
    const char* name;
    double value;
    QStringList steps;
    // Only the first expectedDisplays.size() entries are compared. In "percent", "%" after 200 +
    // 10 shows 20, and "=" then gives 220. In "typed colon", typing "3:" shows 300, so ":" acts
    // like "00".
    QStringList expectedDisplays;  // compared with the displays after the steps, from the first
    double expectedResult;
};

TEST(Calculator, KeySequencesAndResult) {
    const Case cases[] = {
        {"sum", 0, {"7", "+", "5", "=", "Select"}, {"7", "7", "5", "12"}, 12},
        {"parentheses",
         0,
         {"2", "*", "(", "3", "+", "4", ")", "=", "Select"},
         {"2", "2", "(", "3", "3", "4", "7", "14"},
         14},
        {"double operator", 0, {"5", "+", "+", "3", "=", "Select"}, {"5", "5", "5", "3", "8"}, 8},
        {"percent",
         0,
         {"2", "0", "0", "+", "1", "0", "%", "=", "Select"},
         {"2", "20", "200", "200", "1", "10", "20", "220"},
         220},
        {"quarter", 0, {"1", "/", "4", "=", "Select"}, {"1", "1", "4", ".25"}, 0.25},
        {"memory recall", 1234.5, {"MR", "Select"}, {"1234.5"}, 1234.5},
        {"memory recall fraction", 0.5, {"MR", "Select"}, {".5"}, 0.5},
        {"memory store", 0, {"4", "2", "M", "C", "MR", "Select"}, {"4", "42", "42", "0", "42"}, 42},
        {"off returns the value", 77.25, {"9", "9", "OFF"}, {"9", "99"}, 77.25},
        {"double zero", 0, {"00", "5", "00", "Select"}, {"0", "5", "500"}, 500},
        {"decimal point", 0, {".", "5", ".", "2", "Select"}, {"0.", "0.5", "0.5", "0.52"}, 0.52},
        {"sign", 0, {"8", "+/-", "+", "3", "=", "Select"}, {"8", "-8", "-8", "3", "-5"}, -5},
        {"clear all", 0, {"9", "+", "1", "CE", "4", "=", "Select"}, {"9", "9", "1", "0", "4", "4"}, 4},
        {"typed keys", 0, {"key:12.5*2", "key:Enter", "Select"}, {"2", "25"}, 25},
        {"typed colon", 0, {"key:3:", "Select"}, {"300"}, 300},
        {"ignored keys", 0, {"key:4=()", "Select"}, {"4"}, 4},
        {"close paren at level 0", 0, {"6", ")", "Select"}, {"6", "6"}, 6},
        {"nested",
         0,
         {"(", "(", "2", "+", "3", ")", "*", "4", ")", "=", "Select"},
         {"(", "(", "2", "2", "3", "5", "5", "4", "20", "20"},
         20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CalcRun run = runCalculator(c.value, c.steps);
        EXPECT_FALSE(run.closedByScript);
        // mid(0, n) keeps the first n displays, the same prefix rule as expectedDisplays.
        EXPECT_EQ(run.displays.mid(0, c.expectedDisplays.size()), c.expectedDisplays);
        EXPECT_DOUBLE_EQ(run.result, c.expectedResult);
    }
}

TEST(Calculator, DivideByZeroShowsTheMessageAndGoesOnWithZero) {
    // The queued answer lets the error message box return at once; MsgBoxSeam also records what
    // was shown.
    MsgBoxSeam::queueAnswer(qzui::vbOK);
    const CalcRun run = runCalculator(0, {"1", "/", "0", "=", "+", "3", "=", "Select"});
    const auto shown = MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, "Divide by zero");
    EXPECT_EQ(shown[0].title, "[Calculator] ERROR");
    // Only the style bits under 0x70 are compared with vbQuestion.
    EXPECT_EQ(shown[0].style & 0x70, qzui::vbQuestion);
    // displays[3] is the display right after "=". It shows 0, and the following "+ 3 =" carries on
    // from that zero to 3.
    EXPECT_EQ(run.displays[3], "0");
    EXPECT_DOUBLE_EQ(run.result, 3);
}

TEST(Calculator, OverflowIsReportedInsteadOfReturned) {
    MsgBoxSeam::queueAnswer(qzui::vbOK);
    // 1e308 recalled from memory and multiplied by 10 goes past the largest double; a message is
    // shown and the display falls back to 0.
    const CalcRun run = runCalculator(1e308, {"MR", "*", "1", "0", "=", "Select"});
    ASSERT_EQ(MsgBoxSeam::takeShown().size(), 1);
    EXPECT_EQ(run.displays[0], "1E+308");
    EXPECT_EQ(run.displays[4], "0");
    EXPECT_DOUBLE_EQ(run.result, 0);
}

TEST(Calculator, ElevenOpeningParenthesesShowTheLevelMessageOnce) {
    MsgBoxSeam::queueAnswer(qzui::vbOK);
    QStringList steps;
    // Eleven opening parentheses are one more than the ten allowed; only one message is expected,
    // not one for each press past the limit.
    for (int i = 0; i < 11; ++i) steps << "(";
    steps << "OFF";
    runCalculator(5, steps);
    const auto shown = MsgBoxSeam::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, "Only 10 levels suportted");
    // Only the low four style bits are compared with vbOKOnly.
    EXPECT_EQ(shown[0].style & 0xF, qzui::vbOKOnly);
}

TEST(Calculator, BackspaceRules) {
    const CalcRun five = runCalculator(0, {"5", "key:Backspace", "Select"});
    // Deleting the only digit leaves "0" and moves entryState to 1.
    EXPECT_EQ(five.displays[1], "0");
    EXPECT_EQ(five.states[1], 1);

    const CalcRun half = runCalculator(0, {"0", ".", "5", "key:Backspace", "key:Backspace", "Select"});
    // Backspace first removes the "5" of "0.5", then the point, ending at "0" in state 1.
    EXPECT_EQ(half.displays[3], "0.");
    EXPECT_EQ(half.displays[4], "0");
    EXPECT_EQ(half.states[4], 1);

    // Right after an operator (state 0) Backspace does nothing.
    const CalcRun op = runCalculator(0, {"4", "5", "+", "key:Backspace", "Select"});
    EXPECT_EQ(op.displays[3], "45");
}

TEST(Calculator, EnterEscAndSpaceDoNotCloseIt) {
    // Enter is "=" (and presses Select, which without a mouse press is "=" again).
    const CalcRun enter = runCalculator(1, {"7", "key:+5", "key:Enter", "Select"});
    EXPECT_EQ(enter.displays[2], "12");
    EXPECT_DOUBLE_EQ(enter.result, 12);

    // Esc is "C" (and presses OFF, which without a mouse press is "=").
    const CalcRun esc = runCalculator(1, {"key:7+5", "key:Esc", "Select"});
    EXPECT_EQ(esc.displays[1], "7");
    EXPECT_DOUBLE_EQ(esc.result, 7);

    // Space on a focused button activates it without a mouse press: "=", whatever the button.
    const CalcRun space = runCalculator(1, {"key:2*3", "space:Digit_9", "Select"});
    EXPECT_EQ(space.displays[1], "6");
    EXPECT_DOUBLE_EQ(space.result, 6);
}

// Here the dialog is closed through close() rather than reject(); the value handed to
// PromptCalculator must stay 9.5 even though "3" was clicked.
TEST(Calculator, TheCloseBoxReturnsTheValueHandedIn) {
    double value = 9.5;
    QTimer::singleShot(0, [] {
        auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget());
        ASSERT_NE(calc, nullptr);
        QTest::mouseClick(calc->findChild<QPushButton*>("Digit_3"), Qt::LeftButton);
        calc->close();
    });
    QZCALC_MOD::PromptCalculator(value);
    EXPECT_DOUBLE_EQ(value, 9.5);
}

TEST(Calculator, CaptionsAndOpeningState) {
    // Built without being shown, so no modal loop is involved.
    Calc calc;
    EXPECT_EQ(calc.windowTitle(), "Calculator");
    EXPECT_EQ(calc.findChild<QPushButton*>("Select")->text(), "&Select");
    EXPECT_EQ(calc.findChild<QPushButton*>("Select")->toolTip(), "Select this Value");
    EXPECT_EQ(calc.findChild<QPushButton*>("Cancel")->text(), "OFF");
    EXPECT_EQ(calc.findChild<QPushButton*>("Macros_4")->toolTip(), "Memory");
    EXPECT_EQ(calc.findChild<QPushButton*>("Macros_5")->toolTip(), "Memory Reset");
    EXPECT_EQ(calc.findChild<QPushButton*>("Digit_10")->text(), "00");
    EXPECT_EQ(calc.display(), "0");
    EXPECT_EQ(calc.entryState(), 0);
    EXPECT_EQ(calc.level(), 0);
}

TEST(Calculator, CalcResCodes) {
    Calc calc;
    // The third argument selects the operation: 0 to 4 give 7+2, 7-2, 7*2, 7/2 and 7 mod 2, and -1
    // returns the second operand.
    EXPECT_DOUBLE_EQ(calc.CalcRes(7, 2, 0), 9);
    EXPECT_DOUBLE_EQ(calc.CalcRes(7, 2, 1), 5);
    EXPECT_DOUBLE_EQ(calc.CalcRes(7, 2, 2), 14);
    EXPECT_DOUBLE_EQ(calc.CalcRes(7, 2, 3), 3.5);
    EXPECT_DOUBLE_EQ(calc.CalcRes(7, 2, 4), 1);
    EXPECT_DOUBLE_EQ(calc.CalcRes(7, 2, -1), 2);
    MsgBoxSeam::queueAnswer(qzui::vbOK);
    // With code 4, a divisor of 0.4 rounds to 0; a message is shown and 0 is returned.
    EXPECT_DOUBLE_EQ(calc.CalcRes(7, 0.4, 4), 0);  // the divisor rounds to 0
    EXPECT_EQ(MsgBoxSeam::takeShown().size(), 1);
}

TEST(Calculator, DisplayForm) {
    struct Case {
        double value;
        const char* text;
    };
    // Values under 1 in magnitude lose their leading zero (0.5 shows ".5"), negative zero shows
    // "0", 1e15 switches to exponent form while the fifteen-digit 123456789012345 does not, and
    // 1/3 keeps fifteen significant digits.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {12, "12"},
        {-1234.5, "-1234.5"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1.5e-20, "1.5E-20"},
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {0.1 + 0.2, ".3"},
        {1e-7, ".0000001"},
        {1e308, "1E+308"},
    };
    for (const auto& c : cases) EXPECT_EQ(Calc::DisplayText(c.value), c.text) << c.value;
}

}  // namespace
