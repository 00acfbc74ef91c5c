// The bound box: a box shows its variable with its kind's picture, reads only what the user
// changed, keeps a variable whose box holds no date, and tells such a date under its title.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "frame/forms/BoundBox.h"
#include "platform/forms/BoxLength.h"
#include "platform/forms/MsgBox.h"
#include "platform/types/Currency.h"
#include "platform/types/Date.h"

using qzforms::BoundBox;

TEST(BoundBox, ShowsItsVariableWithTheKindsPictureAndReadsOnlyWhatWasTyped) {
    QLineEdit edit;
    // The bound variable is given a value with more decimals than the picture shows, so rounding
    // can be seen.
    Currency amount = Currency::fromRaw(12345678);  // 1234.5678: four decimals, two shown
    BoundBox box(&edit, qzfield::amount(), &amount);
    box.show();
    // 1234.5678 shown with two decimals rounds to 1234.57.
    EXPECT_EQ(edit.text(), "1234.57");
    EXPECT_FALSE(box.edited());  // what it shows stands for the value as it is
    edit.setText("15.5");
    EXPECT_TRUE(box.edited());
    // The text now differs from what show() wrote, so the read stores it and reports Changed.
    EXPECT_EQ(box.readIntoVariable(), BoundBox::Outcome::Changed);
    // 15.5 stored with four decimals gives the raw value 155000.
    EXPECT_EQ(amount.raw(), 155000);
    // A second read finds the text equal to the variable, so it reports Same.
    EXPECT_EQ(box.readIntoVariable(), BoundBox::Outcome::Same);
}

TEST(BoundBox, NamedKindsShowTheirPictures) {
    struct Case {
        qzfield::ValueSpec valueSpec;
        qzdb::Value value;
        QString shown;
    };
    const Case cases[] = {
        {qzfield::cuit(), qzdb::Value(Currency::fromRaw(20123456786LL * Currency::Scale)), "20-12345678-6"},
        {qzfield::year(), qzdb::Value(2024), "2024"},
        {qzfield::month(), qzdb::Value(7), "7"},
        {qzfield::amount(11), qzdb::Value(Currency::fromRaw(-5000)), "-0.50"},
        {qzfield::rate(), qzdb::Value(Currency::fromRaw(35000)), "3.50"},
        {qzfield::digit(), qzdb::Value(0), "0"},
    };
    // Each case gets a fresh edit and a box with no variable; showValue writes the given value
    // directly.
    for (const Case& c : cases) {
        QLineEdit edit;
        BoundBox box(&edit, c.valueSpec);
        box.showValue(c.value);
        // The expected text is streamed so that a failure names its case.
        EXPECT_EQ(edit.text(), c.shown) << c.shown.toStdString();
    }
}

TEST(BoundBox, ATextThatIsNoDateLeavesTheVariableAndIsToldUnderItsTitle) {
    // Clears queued answers and recorded messages so that only this test's message is counted.
    qzui::MsgBoxSeam::clear();
    QLineEdit edit;
    Date date = Date::fromYmd(2024, 3, 15);
    BoundBox box(&edit, qzfield::date(), &date);
    box.show();
    EXPECT_EQ(edit.text(), "15/03/2024");
    // 31 February 2024 is no real day.
    edit.setText("31/02/2024");
    EXPECT_FALSE(box.dateReadable());
    EXPECT_EQ(box.readIntoVariable(), BoundBox::Outcome::BadDate);
    // The variable still holds 15 March: a bad date never overwrites it.
    EXPECT_EQ(date.serial(), Date::fromYmd(2024, 3, 15).serial());
    // read() reports the bad date without writing the variable.
    EXPECT_TRUE(box.read().badDate);

    // A grid cell's text is judged the same way.
    qzui::MsgBoxSeam::queueAnswer(qzui::vbOK);
    EXPECT_TRUE(BoundBox::refusesBadDate(qzfield::date(), "xx/01/2024", "Titulo"));
    // An empty text is not refused.
    EXPECT_FALSE(BoundBox::refusesBadDate(qzfield::date(), "", "Titulo"));
    // A kind that is not a date is never judged as one, whatever its text.
    EXPECT_FALSE(BoundBox::refusesBadDate(qzfield::count(4), "xx", "Titulo"));
    const QList<qzui::ShownMessage> shown = qzui::MsgBoxSeam::takeShown();
    // Exactly one message: only the unreadable date produced it.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].prompt, QString::fromUtf8("Fecha inválida"));
    EXPECT_EQ(shown[0].title, "Titulo");
}

TEST(BoundBox, ATextBoxInCapitalsTurnsWhatIsTypedUntilItKeepsTheCase) {
    QLineEdit edit;
    QString name;
    BoundBox box(&edit, qzfield::text(10), &name);
    box.typeInCapitals();
    QTest::keyClicks(&edit, "ab");
    // Letters are turned as they are typed, not when the box is read.
    EXPECT_EQ(edit.text(), "AB");
    box.setCapitals(false);
    QTest::keyClicks(&edit, "c");
    // Turning capitals off keeps what was already typed and leaves new keys as typed.
    EXPECT_EQ(edit.text(), "ABc");
}

TEST(BoundBox, TheTypingLimitKeepsWhatTheProgramShowsWhole) {
    QLineEdit edit;
    BoundBox box(&edit, qzfield::count(4));
    box.limitTyping(4);
    // limitTyping sets the edit's own maxLength.
    EXPECT_EQ(edit.maxLength(), 4);
    // The widest text for a four-digit count is four nines.
    EXPECT_EQ(qzui::widestText(&edit), "9999");
}
