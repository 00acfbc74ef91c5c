// Date building, formatting and arithmetic of qzdtfun_mod.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/qzdtfun_mod.h"

using namespace qzdtfun_mod;

namespace {

// Two-digit years 0 to 39 land in the 2000s and 40 to 99 in the 1900s (39 gives 2039, 40 gives
// 1940). Out-of-range parts give the empty date, and so does 30 February, while 29 February of a
// common year rolls over.
TEST(YmdToDate, RulesAndTwoDigitYears) {
    struct Case {
        int y, m, d;
        Date expected;
    };
    const Case cases[] = {
        {13, 2, 30, Date::empty()},
        {13, 2, 29, Date::fromYmd(2013, 3, 1)},  // a common year's 29 February runs into March
        {2012, 2, 29, Date::fromYmd(2012, 2, 29)},
        {39, 1, 1, Date::fromYmd(2039, 1, 1)},
        {40, 1, 1, Date::fromYmd(1940, 1, 1)},
        {0, 1, 1, Date::fromYmd(2000, 1, 1)},
        {99, 12, 31, Date::fromYmd(1999, 12, 31)},
        {100, 1, 1, Date::empty()},  // the empty date is itself a real date
        {2013, 4, 31, Date::empty()},
        {2013, 6, 31, Date::empty()},
        {2013, 9, 31, Date::empty()},
        {2013, 11, 31, Date::empty()},
        {2013, 1, 32, Date::empty()},
        {2013, 0, 1, Date::empty()},
        {2013, 13, 1, Date::empty()},
        {2013, 1, 0, Date::empty()},
        {2013, 1, -1, Date::empty()},
        {-5, 1, 1, Date::empty()},
        {10000, 1, 1, Date::empty()},
        {2013, 3, 5, Date::fromYmd(2013, 3, 5)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YmdToDate(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
    // The empty date is 1 January of year 100, serial -657434, so a real year-100 input cannot be
    // told apart from an impossible one.
    EXPECT_EQ(YmdToDate(100, 1, 1).serial(), -657434.0);
}

// Serial 0 is 1899-12-30, so 1899-12-29 is -1; on such days the time moves the serial further from
// zero: 06:00 gives -1 - 0.25 = -1.25.
TEST(YmdHmsToDate, TimeIsAddedOrOnEarlyDatesSubtracted) {
    EXPECT_EQ(YmdHmsToDate(2013, 3, 5, 14, 7, 9), Date::fromYmdHms(2013, 3, 5, 14, 7, 9));
    EXPECT_EQ(YmdHmsToDate(1899, 12, 29, 6, 0, 0).serial(), -1.25);
    EXPECT_DOUBLE_EQ(YmdHmsToDate(100, 1, 1, 10, 30, 0).serial(), -657434.0 - 10.5 / 24);
    EXPECT_DOUBLE_EQ(YmdHmsToDate(13, 2, 30, 1, 0, 0).serial(),
                     -657434.0 - 1.0 / 24);  // impossible day: empty date minus the time
}

// Upper case DD/MM/YYYY and MM read the same as lower case, "nn" is minutes, a backslash makes the
// next character literal, a single "d" or "m" drops the leading zero, and an empty picture gives
// empty text.
TEST(FormatDate, PicturesInUse) {
    const Date d = Date::fromYmdHms(2013, 3, 5, 14, 7, 9);
    struct Case {
        const char* picture;
        const char* text;
    };
    const Case cases[] = {
        {"dd/mm/yyyy", "05/03/2013"},
        {"dd/mm/yy", "05/03/13"},
        {"yyyymmdd", "20130305"},
        {"yyyymmddhhnnss", "20130305140709"},
        {"mm/dd/yyyy", "03/05/2013"},  // "mm" is the month in a date picture
        {"mm/dd/yy", "03/05/13"},
        {"hh:nn:ss", "14:07:09"},
        {"hh:nn", "14:07"},
        {"hh", "14"},
        {"yyyy-MM-dd hh\\:nn\\:ss", "2013-03-05 14:07:09"},
        {"DD/MM/YYYY", "05/03/2013"},
        {"d/m/yyyy", "5/3/2013"},
        {"dd-mm-yyyy", "05-03-2013"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDate(d, c.picture), c.text) << c.picture;
    // Two-digit output keeps the leading zero of both the day and the year: 9 November 2005 gives
    // 09/11/05.
    EXPECT_EQ(FormatDate(Date::fromYmd(2005, 11, 9), "dd/mm/yy"), "09/11/05");
    EXPECT_EQ(FormatDate(Date::fromYmd(1925, 3, 4), "dd/mm/yyyy"), "04/03/1925");
    EXPECT_EQ(FormatDate(Date::fromYmd(2000, 1, 1), "yy"), "00");
}

// Each formatter has its own output for the empty date: nothing, a blank mask of the picture's
// separators, midnight, or the year-100 date itself.
TEST(EmptyDate, ThroughEveryFormatter) {
    const Date e = Date::empty();
    EXPECT_EQ(FormatDate(e, "dd/mm/yyyy"), "");
    EXPECT_EQ(FormatDate(e, "dd/mm/yy"), "");
    EXPECT_EQ(FormatDate(e, "yyyymmdd"), "");
    EXPECT_EQ(FormatDate(e, "hh:nn:ss"), "00:00:00");  // a time picture writes the time
    EXPECT_EQ(FormatDate(e, "HH:nn"), "");             // ... only with "hh" in lower case
    EXPECT_EQ(DateToYmdText(e), "");
    EXPECT_EQ(DateTimeToYmdText(e), "");
    // FormatDateTime takes the picture by reference and rewrites it from the lengths, even when
    // the text comes out empty, so each later call starts from a fresh copy.
    QString picture = "dd/mm/yy";
    EXPECT_EQ(FormatDateTime(e, 10, 8, picture), "");
    EXPECT_EQ(picture, "dd/mm/yyyy hh:nn:ss");
    picture = "dd/mm/yy";
    // The blank form is the ten-character date mask, a space, then the empty date's time,
    // midnight; a date length of 0 leaves only the five-character time.
    EXPECT_EQ(FormatDateTimeBlank(e, 10, 8, picture), "  /  /     00:00:00");
    picture = "dd/mm/yy";
    EXPECT_EQ(FormatDateTimeBlank(e, 0, 5, picture), "00:00");
    EXPECT_EQ(FormatDateOrMask(e, "dd/mm/yyyy"), "  /  /    ");
    EXPECT_EQ(FormatDateOrEmpty(e, "dd/mm/yyyy"), "");
    EXPECT_EQ(FormatDateOrEmpty(e, "hh:nn:ss"), "");  // no exception for "hh" here
    // The year is not padded to four digits here.
    EXPECT_EQ(FormatDateOr100(e, "dd/mm/yyyy"), "01/01/100");
}

TEST(Formatters, NonEmptyValues) {
    const Date d = Date::fromYmdHms(2013, 3, 5, 14, 7, 9);
    EXPECT_EQ(DateToYmdText(d), "20130305");
    EXPECT_EQ(DateTimeToYmdText(d), "20130305140709");
    EXPECT_EQ(FormatDateOrMask(d, "dd/mm/yyyy"), "05/03/2013");
    EXPECT_EQ(FormatDateOrEmpty(d, "dd/mm/yyyy"), "05/03/2013");
    EXPECT_EQ(FormatDateOr100(d, "dd/mm/yyyy"), "05/03/2013");
    struct Case {
        const char* picture;
        Integer dateLength;
        Integer timeLength;
        const char* text;
        const char* pictureAfter;
    };
    // A date length of -1 keeps the picture as given, whatever the time length; 10 and 8 give the
    // full picture, 8 and 5 the short one, and 0 and 2 the hour alone. Lengths with no match of
    // their own, such as 0 and 0 or 7 and 3, give the full picture. A date length of 10 on
    // "yy/mm/dd" widens only the year and keeps the order.
    const Case cases[] = {
        {"dd/mm/yy", 10, 8, "05/03/2013 14:07:09", "dd/mm/yyyy hh:nn:ss"},
        {"dd/mm/yy", 8, 5, "05/03/13 14:07", "dd/mm/yy hh:nn"},
        {"dd/mm/yy", -1, -1, "05/03/13", "dd/mm/yy"},
        {"dd/mm/yy", -1, 0, "05/03/13", "dd/mm/yy"},
        {"dd/mm/yy", 0, 2, "14", "hh"},
        {"dd/mm/yy", 0, 0, "05/03/2013 14:07:09", "dd/mm/yyyy hh:nn:ss"},
        {"dd/mm/yy", 7, 3, "05/03/2013 14:07:09", "dd/mm/yyyy hh:nn:ss"},
        {"dd/mm/yyyy hh:nn", -1, 8, "05/03/2013 14:07", "dd/mm/yyyy hh:nn"},
        {"dd/mm/yyyy", 10, -1, "05/03/2013", "dd/mm/yyyy"},
        {"yy/mm/dd", 10, -1, "2013/03/05", "yyyy/mm/dd"},
    };
    for (const auto& c : cases) {
        QString picture = c.picture;
        EXPECT_EQ(FormatDateTime(d, c.dateLength, c.timeLength, picture), c.text) << c.picture;
        EXPECT_EQ(picture, c.pictureAfter) << c.picture;
        picture = c.picture;
        EXPECT_EQ(FormatDateTimeBlank(d, c.dateLength, c.timeLength, picture), c.text) << c.picture;
    }
    QString picture = "dd/mm/yyyy  hh:nn  ";
    QString datePicture, timePicture;
    // Trailing spaces are trimmed from both split pictures; the picture itself keeps its date part
    // with the two spaces after it and loses the rest.
    SplitDateTimePicture(d, -1, -1, picture, datePicture, timePicture);
    EXPECT_EQ(datePicture, "dd/mm/yyyy");
    EXPECT_EQ(timePicture, "hh:nn");
    EXPECT_EQ(picture, "dd/mm/yyyy  ");
    // Only lower-case d, m and y become spaces; separators, upper-case letters and "hh" stay as
    // they are.
    EXPECT_EQ(BlankPicture("dd/mm/yyyy"), "  /  /    ");
    EXPECT_EQ(BlankPicture("DD/MM/YY hh"), "DD/MM/YY hh");
}

// The empty date counts as month 0, though it falls in January of year 100.
TEST(MonthOfDateOnlyEndOfMonth, Basics) {
    EXPECT_EQ(MonthOf(Date::empty()), 0);
    EXPECT_EQ(MonthOf(Date::fromYmd(2013, 3, 5)), 3);
    EXPECT_EQ(MonthOf(Date::fromYmd(2013, 12, 31)), 12);
    EXPECT_EQ(DateOnly(Date::fromYmdHms(2013, 3, 5, 14, 7, 9)), Date::fromYmd(2013, 3, 5));
    EXPECT_EQ(DateOnly(Date::empty()), Date::empty());
    EXPECT_EQ(EndOfMonth(Date::fromYmd(2012, 2, 10)), Date::fromYmdHms(2012, 2, 29, 23, 59, 59));
    EXPECT_EQ(EndOfMonth(Date::fromYmd(2013, 2, 10)), Date::fromYmdHms(2013, 2, 28, 23, 59, 59));
    EXPECT_EQ(EndOfMonth(Date::fromYmdHms(2013, 12, 15, 8, 0, 0)),
              Date::fromYmdHms(2013, 12, 31, 23, 59, 59));
    EXPECT_EQ(EndOfMonth(Date::empty()), Date::empty());
    // January of year 100 starts on the empty date; its end is still its own month's.
    EXPECT_EQ(EndOfMonth(Date::fromYmd(100, 1, 15)), Date::fromYmdHms(100, 1, 31, 23, 59, 59));
    // Year 100 is not a leap year, so its February ends on the 28th.
    EXPECT_EQ(EndOfMonth(Date::fromYmd(100, 2, 3)), Date::fromYmdHms(100, 2, 28, 23, 59, 59));
}

TEST(AddToDate, IntervalsAndMonthEnds) {
    struct Case {
        const char* interval;
        Long number;
        Date date;
        Date expected;
    };
    // Month, quarter and year steps clamp the day to the target month's length and keep the time
    // of day; "q" is three months, upper-case "M" is months, "y" and "w" add days as "d" does,
    // "ww" adds weeks, and "h", "n" and "s" add hours, minutes and seconds.
    const Case cases[] = {
        {"m", 1, Date::fromYmd(2013, 1, 31), Date::fromYmd(2013, 2, 28)},
        {"m", 1, Date::fromYmd(2012, 1, 31), Date::fromYmd(2012, 2, 29)},
        {"m", 12, Date::fromYmd(2012, 2, 29), Date::fromYmd(2013, 2, 28)},
        {"m", -1, Date::fromYmd(2013, 3, 31), Date::fromYmd(2013, 2, 28)},
        {"m", -1, Date::fromYmd(2013, 1, 15), Date::fromYmd(2012, 12, 15)},
        {"m", 12, Date::fromYmd(2013, 5, 10), Date::fromYmd(2014, 5, 10)},
        {"M", 1, Date::fromYmd(2013, 5, 10), Date::fromYmd(2013, 6, 10)},
        {"yyyy", -1, Date::fromYmd(2012, 2, 29), Date::fromYmd(2011, 2, 28)},
        {"q", 1, Date::fromYmd(2013, 11, 30), Date::fromYmd(2014, 2, 28)},
        {"d", 1, Date::fromYmd(2013, 12, 31), Date::fromYmd(2014, 1, 1)},
        {"y", -1, Date::fromYmd(2013, 1, 1), Date::fromYmd(2012, 12, 31)},
        {"w", 2, Date::fromYmd(2013, 1, 1), Date::fromYmd(2013, 1, 3)},
        {"ww", 1, Date::fromYmd(2013, 1, 1), Date::fromYmd(2013, 1, 8)},
        {"h", 25, Date::fromYmd(2013, 3, 5), Date::fromYmdHms(2013, 3, 6, 1, 0, 0)},
        {"n", -1, Date::fromYmd(2013, 3, 5), Date::fromYmdHms(2013, 3, 4, 23, 59, 0)},
        {"s", 1, Date::fromYmdHms(1899, 12, 29, 23, 59, 59), Date::fromSerial(0)},
        {"h", 6, Date::fromSerial(-1), Date::fromSerial(-1.25)},
        {"m", 1, Date::fromYmdHms(2013, 1, 31, 10, 0, 0), Date::fromYmdHms(2013, 2, 28, 10, 0, 0)},
        {"m", 1, Date::empty(), Date::empty()},
        {"d", 5, Date::empty(), Date::empty()},
    };
    // Time steps go by real time across serial 0: one second after 23:59:59 on 1899-12-29 is
    // midnight of 1899-12-30, serial 0, and six hours after serial -1 give -1.25.
    for (const auto& c : cases)
        EXPECT_EQ(AddToDate(c.interval, c.number, c.date), c.expected)
            << c.interval << " " << c.number << " " << c.date.serial();
    // An interval it does not know throws instead of returning a date.
    EXPECT_THROW(AddToDate("x", 1, Date::fromYmd(2013, 1, 1)), std::invalid_argument);
    EXPECT_EQ(AddToDateTime("h", 1, Date::fromYmdHms(2013, 3, 5, 23, 30, 0)),
              Date::fromYmdHms(2013, 3, 6, 0, 30, 0));
    EXPECT_EQ(AddToDateTime("d", 1, Date::empty()), Date::empty());
}

// Operators may carry spaces around them and "<>" means unequal; "!=" is expected to give false
// for two different dates.
TEST(CompareDateTimes, OperatorsAndEarlyDays) {
    const Date a = Date::fromYmd(2013, 3, 5);
    const Date b = Date::fromYmdHms(2013, 3, 5, 1, 0, 0);
    struct Case {
        Date first;
        const char* op;
        Date second;
        bool result;
    };
    // 1899-12-29 06:00 (-1.25) is earlier than 1899-12-29 18:00 (-1.75), though its serial is larger.
    const Date early6 = Date::fromSerial(-1.25), early18 = Date::fromSerial(-1.75);
    // Ordering goes by real time, not by serial: -0.25 is 06:00 on 1899-12-30 and 0.1 is 02:24 on
    // the same day, so the first is later even though its serial is smaller.
    const Case cases[] = {
        {a, "<", b, true},
        {a, ">", b, false},
        {a, "=", a, true},
        {a, "<>", b, true},
        {a, " >= ", a, true},
        {b, "<=", a, false},
        {a, "!=", b, false},
        {early6, "<", early18, true},
        {early18, ">", early6, true},
        {early6, "<", a, true},
        {Date::fromSerial(-0.25), ">", Date::fromSerial(0.1), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareDateTimes(c.first, c.op, c.second), c.result)
            << c.first.serial() << c.op << c.second.serial();
}

TEST(PlainTimeAndTimeOnEmptyDate, Rules) {
    EXPECT_EQ(PlainTime(Date::fromSerial(0)).serial(), 0.0);
    EXPECT_EQ(PlainTime(Date::empty()).serial(), 0.0);
    EXPECT_EQ(PlainTime(Date::fromSerial(41338.5)).serial(), 41338.5);
    EXPECT_EQ(PlainTime(Date::fromSerial(-1.25)).serial(), 0.25);
    EXPECT_EQ(TimeOnEmptyDate(Date::fromSerial(41338.5)).serial(), 41338.5);
    EXPECT_EQ(TimeOnEmptyDate(Date::fromSerial(1)).serial(), 1.0);
    EXPECT_EQ(TimeOnEmptyDate(Date::fromSerial(0.25)).serial(), -657434.25);
    EXPECT_EQ(TimeOnEmptyDate(Date::fromSerial(-1.25)).serial(), -657434.25);
    EXPECT_EQ(TimeOnEmptyDate(Date::empty()), Date::empty());
}

// DateFromYmdText reads the first eight characters, ignores the rest and gives the empty date for
// a shorter text. The ISO readers turn years 1 and 100, and month 13, into the empty date.
TEST(FixedTextReaders, YmdAndIsoTexts) {
    struct Case {
        const char* text;
        Date (*reader)(const QString&);
        Date expected;
    };
    const Case cases[] = {
        {"20130305", DateFromYmdText, Date::fromYmd(2013, 3, 5)},
        {"20130305xyz", DateFromYmdText, Date::fromYmd(2013, 3, 5)},
        {"2013", DateFromYmdText, Date::empty()},
        {"abcdefgh", DateFromYmdText, Date::empty()},  // letters read as 0
        {"00000000", DateFromYmdText, Date::empty()},
        {"", DateFromYmdText, Date::empty()},
        {"20130229", DateFromYmdText, Date::fromYmd(2013, 3, 1)},
        {"1E100305", DateFromYmdText, Date::fromSerial(0)},  // a part beyond 16 bits gives day 0
        {"20130305140709", DateTimeFromYmdText, Date::fromYmdHms(2013, 3, 5, 14, 7, 9)},
        {"20130305", DateTimeFromYmdText, Date::fromYmd(2013, 3, 5)},
        {"2013-03-05", DateFromIsoText, Date::fromYmd(2013, 3, 5)},
        {"0001-01-01", DateFromIsoText, Date::empty()},
        {"0100-01-01", DateFromIsoText, Date::empty()},
        {"2013-03-05 14:07:09", DateTimeFromIsoText, Date::fromYmdHms(2013, 3, 5, 14, 7, 9)},
        {"2013-13-05", DateFromIsoText, Date::empty()},
    };
    for (const auto& c : cases) EXPECT_EQ(c.reader(c.text), c.expected) << c.text;
    // A time on such a date is subtracted from the empty date's serial: 06:00 gives -657434 -
    // 0.25.
    EXPECT_DOUBLE_EQ(DateTimeFromIsoText("0001-01-01 06:00:00").serial(), -657434.25);
}

}  // namespace
