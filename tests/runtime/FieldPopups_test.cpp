// The right-click pop-ups and the numeric key filter on bare line edits, as a form's boxes use
// them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "PrintQt.h"
#include "runtime/Calc.h"
#include "runtime/FQZCalendar.h"
#include "runtime/FieldPopups.h"

namespace {

// Presses calculator buttons by object name. It only works while the calculator is the active
// modal, so callers schedule it on a zero-delay timer before the right-click; the timer then fires
// inside the calculator's modal loop.
void clickCalc(const QStringList& buttons) {
    auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget());
    ASSERT_NE(calc, nullptr) << "the calculator is not shown";
    for (const QString& name : buttons) {
        auto* b = calc->findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
}

// Fails the test and closes any modal window that is still open a while later.
void closeStrayModalLater(int ms = 1000) {
    // The timer runs inside whatever modal loop is open at that moment. An unexpected pop-up is
    // therefore reported and closed instead of blocking the test forever.
    QTimer::singleShot(ms, [] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a pop-up opened: " << w->objectName().toStdString();
            w->close();
        }
    });
}

class PopupBox : public ::testing::Test {
protected:
    // Waiting for activation lets clicks and focus land. Focus starts on `other`, so tests can see
    // it move to `box` after a pop-up closes.
    void SetUp() override {
        window.resize(300, 80);
        box = new QLineEdit(&window);
        box->setGeometry(10, 10, 120, 22);
        other = new QLineEdit(&window);
        other->setGeometry(10, 40, 120, 22);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }
    QWidget window;
    QLineEdit* box = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(PopupBox, RightClickOpensTheCalculatorAndWritesTheResultBack) {
    QList<bool> popupStates;
    QString seenAfterWrite;
    bool enabledAfterWrite = false;
    bool disabledWhileOpen = false;
    FieldPopups::Hooks hooks;
    hooks.popupOpen = [&](bool open) { popupStates << open; };
    hooks.afterWrite = [&](QLineEdit* b) {
        seenAfterWrite = b->text();
        enabledAfterWrite = b->isEnabled();
    };
    FieldPopups::AttachCalculator(box, qzfield::amount(), hooks);
    box->setText("12.50");

    // The value is in the calculator's memory: MR shows it.
    QTimer::singleShot(0, [&] {
        // Read inside the timer, so it shows the box's state while the calculator is open.
        disabledWhileOpen = !box->isEnabled();
        clickCalc({"Macros_5", "Operator_0", "Digit_5", "Macros_7", "Select"});
    });
    QTest::mouseClick(box, Qt::RightButton);
    EXPECT_EQ(box->text(), "17.50");
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_EQ(seenAfterWrite, "17.50");
    EXPECT_TRUE(enabledAfterWrite);
    // popupOpen fires exactly twice: true as the calculator opens and false as it closes.
    EXPECT_EQ(popupStates, QList<bool>({true, false}));
    EXPECT_EQ(window.focusWidget(), box);
    // Focus may arrive after the click returns, so it is polled for up to a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 1000));
}

TEST_F(PopupBox, AnEmptyBoxCountsAsZeroAndOffWritesItBack) {
    FieldPopups::AttachCalculator(box, qzfield::count(4));
    // The 9 typed before Cancel is discarded. The value handed back is the start value, and an
    // empty box starts from 0 in the count field's text.
    QTimer::singleShot(0, [] { clickCalc({"Digit_9", "Cancel"}); });
    QTest::mouseClick(box, Qt::RightButton);
    EXPECT_EQ(box->text(), "0");
}

// The calculator starts from the number the box's field reads in its text, separators and all:
// MR recalls it, OFF hands it back and the box shows what it showed.
TEST_F(PopupBox, TheCalculatorOpensOnTheFieldsReadingAndOffLeavesTheBoxAsItWas) {
    struct Case {
        qzfield::ValueSpec valueSpec;
        QString text;
        double number;
    };
    // Each text is read through its own field: CUIT dashes and grouping commas are dropped to give
    // the number recalled. Since nothing is typed, both closings must leave the box showing
    // exactly the text it had.
    const Case cases[] = {
        {qzfield::cuit(), "20-12345678-6", 20123456786.0},
        {qzfield::money(13, 2, "#,###,###,##0.00;-#,###,###,##0.00"), "1,234,567.89", 1234567.89},
        {qzfield::amount(), "-99999.99", -99999.99},
        {qzfield::year(), "2024", 2024.0},
    };
    for (const Case& c : cases) {
        auto* own = new QLineEdit(&window);
        FieldPopups::AttachCalculator(own, c.valueSpec);
        own->setGeometry(150, 10, 120, 22);
        own->show();
        own->setText(c.text);
        for (const QStringList& closing : {QStringList{"Cancel"}, QStringList{"Select"}}) {
            QString recalled;
            QTimer::singleShot(0, [&] {
                clickCalc({"Macros_5"});
                // The Result label is read after the recall and before closing; it is trimmed
                // before conversion below.
                if (auto* calc = QApplication::activeModalWidget())
                    recalled = calc->findChild<QLabel*>("Result")->text();
                clickCalc(closing);
            });
            QTest::mouseClick(own, Qt::RightButton);
            EXPECT_EQ(own->text(), c.text) << c.text.toStdString() << " " << closing[0].toStdString();
            EXPECT_DOUBLE_EQ(recalled.trimmed().toDouble(), c.number) << recalled.toStdString();
        }
        delete own;
    }
}

TEST_F(PopupBox, NoPopUpWhenTheFormSaysNo) {
    FieldPopups::Hooks hooks;
    // With allowed returning false, a right-click must do nothing; the stray-modal timer catches a
    // pop-up that opens anyway.
    hooks.allowed = [] { return false; };
    FieldPopups::AttachCalculator(box, qzfield::count(4), hooks);
    box->setText("3");
    closeStrayModalLater();
    QTest::mouseClick(box, Qt::RightButton);
    EXPECT_EQ(box->text(), "3");
    // A left click is never a pop-up.
    FieldPopups::AttachCalendar(other);
    // A left click on a calendar box must open nothing either.
    QTest::mouseClick(other, Qt::LeftButton);
    QTest::qWait(5);
}

TEST_F(PopupBox, NoPopUpOnALockedBox) {
    FieldPopups::AttachCalculator(box, qzfield::count(4));
    box->setText("3");
    // A read-only box counts as locked, so the right-click opens no calculator.
    box->setReadOnly(true);
    closeStrayModalLater();
    QTest::mouseClick(box, Qt::RightButton);
    EXPECT_EQ(box->text(), "3");
    QTest::qWait(5);
}

TEST_F(PopupBox, RightClickOpensTheCalendarOnADateBox) {
    QString seenAfterWrite;
    FieldPopups::Hooks hooks;
    hooks.afterWrite = [&](QLineEdit* b) { seenAfterWrite = b->text(); };
    // Esc closes the calendar, and the box's text goes back through the box, so afterWrite still
    // runs and sees the original date.
    FieldPopups::AttachCalendar(box, "dd/mm/yyyy", hooks);
    // Right-clicks the box and presses Esc in the calendar it opens.
    const auto escapeCalendar = [this] {
        QTimer::singleShot(0, [] {
            auto* form = qobject_cast<FQZCalendar*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            QTest::keyClick(form->monthView(), Qt::Key_Escape);
        });
        QTest::mouseClick(box, Qt::RightButton);
    };
    box->setText("15/03/2013");
    escapeCalendar();
    EXPECT_EQ(box->text(), "15/03/2013");
    EXPECT_EQ(seenAfterWrite, "15/03/2013");
    EXPECT_TRUE(box->isEnabled());

    // Esc on the calendar of an empty box leaves it empty.
    box->clear();
    escapeCalendar();
    EXPECT_EQ(box->text(), "");
}

TEST(NumericKeyFilter, DropsWhatCannotBelongToANumber) {
    QLineEdit box;
    FieldPopups::AttachNumericKeyFilter(&box);
    // Digits, '.', ',' and '-' are kept, and letters and spaces are dropped. The filter checks
    // characters only, not their position, so '-' can sit mid-number ("12.5-9,").
    QTest::keyClicks(&box, "12a.5-b,3 x");
    EXPECT_EQ(box.text(), "12.5-,3");
    // Editing keys still pass: Backspace deletes and Left moves the cursor, so the 9 lands before
    // the comma.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "12.5-,");
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClicks(&box, "9");
    EXPECT_EQ(box.text(), "12.5-9,");

    // Carriage return, backspace and tab count as numeric-box keys, so those control keys reach
    // the box. '+', '*', '/', 'e', space and 'ñ' do not.
    for (QChar c : QString("0123456789.,-\r\b\t"))
        EXPECT_TRUE(FieldPopups::IsNumericBoxKey(c)) << int(c.unicode());
    for (QChar c : QString("aZ +*/e ñ")) EXPECT_FALSE(FieldPopups::IsNumericBoxKey(c)) << int(c.unicode());
}

}  // namespace
