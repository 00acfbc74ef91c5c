// The readers of typed dates and the date helpers of qz_stdfu_mod.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "runtime/qz_stdfu_mod.h"

using namespace qz_stdfu_mod;

namespace {

// Builds the Date of a time typed without a date: the minutes since midnight, as a fraction of
// 1440, are taken off EmptySerial. For 10:30 that is 630 minutes, and 630 / 1440 = 0.4375, so the
// serial is EmptySerial - 0.4375.
Date onEmptyDate(int h, int n) {
    return Date::fromSerial(Date::EmptySerial - (h * 60 + n) / 1440.0);
}

// Each case reads text through a picture, with an optional reference date. The flag is 0 for a
// date read and for blank text, which gives the empty date. It is -1, with the empty date, for
// anything that is no valid date.
TEST(DateFromPicture, TypedDates) {
    struct Case {
        const char* text;
        const char* picture;
        Date reference;
        Date expected;
        Integer flag;
    };
    // none serves both as the absent reference and as the result expected for blank or invalid
    // text.
    const Date none = Date::empty();
    // Two-digit years 00 to 39 go to the 2000s, and 40 to 99 to the 1900s. A reference keeps its
    // century only when its day, month and last two year digits match the text. So 1925-03-04
    // keeps 1925, but 1925-03-05 differs by a day and 25 becomes 2025. A four-digit year ignores
    // the reference. A four-digit year in a yy place fails, and so does an hour of 24. Dashes,
    // dots and spaces pass as separators.
    const Case cases[] = {
        {"5/3/13", "dd/mm/yy", none, Date::fromYmd(2013, 3, 5), 0},
        {"5/3/45", "dd/mm/yy", none, Date::fromYmd(1945, 3, 5), 0},
        {"05/03/13", "dd/mm/yy", none, Date::fromYmd(2013, 3, 5), 0},
        {"01/01/39", "dd/mm/yy", none, Date::fromYmd(2039, 1, 1), 0},
        {"01/01/40", "dd/mm/yy", none, Date::fromYmd(1940, 1, 1), 0},
        {"01/01/00", "dd/mm/yy", none, Date::fromYmd(2000, 1, 1), 0},
        {"31/12/99", "dd/mm/yy", none, Date::fromYmd(1999, 12, 31), 0},
        {"04/03/25", "dd/mm/yy", Date::fromYmd(1925, 3, 4), Date::fromYmd(1925, 3, 4),
         0},  // the box's century is kept
        {"04/03/25", "dd/mm/yy", Date::fromYmd(1925, 3, 5), Date::fromYmd(2025, 3, 4), 0},
        {"04/03/25", "dd/mm/yy", Date::fromYmd(2125, 3, 4), Date::fromYmd(2125, 3, 4), 0},
        {"04/03/1925", "dd/mm/yyyy", Date::fromYmd(2025, 3, 4), Date::fromYmd(1925, 3, 4), 0},
        {"05/03/2013", "dd/mm/yyyy", none, Date::fromYmd(2013, 3, 5), 0},
        {"05/03/13", "dd/mm/yyyy", none, Date::fromYmd(2013, 3, 5), 0},  // two digits in a four-digit place
        {"5-3-2013", "dd/mm/yyyy", none, Date::fromYmd(2013, 3, 5), 0},
        {"5.3.2013", "dd/mm/yyyy", none, Date::fromYmd(2013, 3, 5), 0},
        {" 05 / 03 / 2013 ", "dd/mm/yyyy", none, Date::fromYmd(2013, 3, 5), 0},
        {"29/02/2012", "dd/mm/yyyy", none, Date::fromYmd(2012, 2, 29), 0},
        {"29/02/2013", "dd/mm/yyyy", none, none, -1},
        {"31/04/2013", "dd/mm/yyyy", none, none, -1},
        {"32/01/2013", "dd/mm/yyyy", none, none, -1},
        {"05/13/2013", "dd/mm/yyyy", none, none, -1},
        {"00/03/2013", "dd/mm/yyyy", none, none, -1},
        {"05/00/2013", "dd/mm/yyyy", none, none, -1},
        {"05/03/2013", "dd/mm/yy", none, none, -1},  // four-digit year, two-digit picture
        {"ab/cd/efgh", "dd/mm/yyyy", none, none, -1},
        {"5/3", "dd/mm/yyyy", none, none, -1},
        {"xyz", "dd/mm/yy", none, none, -1},
        {"  /  /    ", "dd/mm/yyyy", none, none, 0},
        {"", "dd/mm/yyyy", none, none, 0},
        {"   ", "dd/mm/yy", none, none, 0},
        {"-.:/", "dd/mm/yy", none, none, 0},
        {"20130305", "yyyymmdd", none, Date::fromYmd(2013, 3, 5), 0},
        {"03/05/2013", "mm/dd/yyyy", none, Date::fromYmd(2013, 3, 5), 0},
        {"05/03/2013 14:07", "dd/mm/yyyy hh:nn", none, Date::fromYmdHms(2013, 3, 5, 14, 7, 0), 0},
        {"05/03/2013 14:07:09", "dd/mm/yyyy hh:nn:ss", none, Date::fromYmdHms(2013, 3, 5, 14, 7, 9), 0},
        {"05/03/2013 24:00", "dd/mm/yyyy hh:nn", none, none, -1},
        {"10:30", "hh:nn", none, onEmptyDate(10, 30), 0},
        {"10:30 PM", "hh:nn", none, onEmptyDate(22, 30), 0},
        {"12:15 AM", "hh:nn", none, onEmptyDate(0, 15), 0},
        {"12:15 PM", "hh:nn", none, onEmptyDate(12, 15), 0},
        {"10:61", "hh:nn", none, none, -1},
        {"25:00", "hh:nn", none, none, -1},
        // A time part the text stops short of counts 0.
        {"01/02/2013", "dd/mm/yyyy hh:nn", none, Date::fromYmd(2013, 2, 1), 0},
        {"01/02/2013 14", "dd/mm/yyyy hh:nn:ss", none, Date::fromYmdHms(2013, 2, 1, 14, 0, 0), 0},
        {"10:30", "hh:nn:ss", none, onEmptyDate(10, 30), 0},
        {"01/02/2013 1x", "dd/mm/yyyy hh:nn", none, none, -1},
    };
    // flag starts at 99, so every case proves the call writes it, including the blank ones that
    // report 0.
    for (const auto& c : cases) {
        Integer flag = 99;
        const Date got = DateFromPicture(c.text, c.picture, c.reference, flag);
        EXPECT_EQ(got, c.expected) << c.text << " / " << c.picture << " got " << got.serial();
        EXPECT_EQ(flag, c.flag) << c.text << " / " << c.picture;
    }
}

// Today's date written as dd/MM/yy must read back as Date::today(), so the two-digit window has to
// reach the current year.
TEST(DateFromPicture, TodayReadBackFromItsShortText) {
    Integer flag = 99;
    const QString todayText = QDate::currentDate().toString(QStringLiteral("dd/MM/yy"));
    EXPECT_EQ(DateFromPicture(todayText, "dd/mm/yy", Date::empty(), flag), Date::today());
    EXPECT_EQ(flag, 0);
}

// ParseDateTime also rewrites the picture to match the text and puts its date part in capitals. A
// four-digit year widens YY to YYYY. A bare digit run is split by its length: eight digits as
// DD/MM/YYYY, six as DD/MM/YY. A time alone turns the picture into hh, hh:nn or hh:nn:ss, and a
// word after a date is ignored. "31/02/2013" still widens the picture before failing with -1.
TEST(ParseDateTime, LooseTextsAndTheAdjustedPicture) {
    struct Case {
        const char* text;
        const char* picture;
        Date expected;
        Integer flag;
        const char* pictureAfter;
    };
    const Case cases[] = {
        {"05/03/2013", "dd/mm/yy", Date::fromYmd(2013, 3, 5), 0, "DD/MM/YYYY"},
        {"5/3/2013", "dd/mm/yy", Date::fromYmd(2013, 3, 5), 0, "DD/MM/YYYY"},
        {"5/3/13", "dd/mm/yy", Date::fromYmd(2013, 3, 5), 0, "DD/MM/YY"},
        {"1-2-13", "dd/mm/yy", Date::fromYmd(2013, 2, 1), 0, "DD/MM/YY"},
        {"05032013", "dd/mm/yy", Date::fromYmd(2013, 3, 5), 0, "DD/MM/YYYY"},
        {"050313", "dd/mm/yy", Date::fromYmd(2013, 3, 5), 0, "DD/MM/YY"},
        {"20130305", "yyyymmdd", Date::fromYmd(2013, 3, 5), 0, "YYYYMMDD"},
        {"05/03/2013", "dd/mm/yyyy", Date::fromYmd(2013, 3, 5), 0, "DD/MM/YYYY"},
        {"10:30", "dd/mm/yy", onEmptyDate(10, 30), 0, "hh:nn"},
        {"10:30 PM", "dd/mm/yy", onEmptyDate(22, 30), 0, "hh:nn"},
        {"10:30:15", "dd/mm/yy", Date::fromSerial(Date::EmptySerial - (10 * 3600 + 30 * 60 + 15) / 86400.0),
         0, "hh:nn:ss"},
        {"10", "dd/mm/yy", onEmptyDate(10, 0), 0, "hh"},
        {"11 pm", "dd/mm/yy", onEmptyDate(23, 0), 0, "hh"},
        {"05/03/2013 14:07", "dd/mm/yyyy hh:nn", Date::fromYmdHms(2013, 3, 5, 14, 7, 0), 0,
         "DD/MM/YYYY HH:NN"},
        {"05/03/2013 tarde", "dd/mm/yyyy", Date::fromYmd(2013, 3, 5), 0, "DD/MM/YYYY"},
        {"31/02/2013", "dd/mm/yy", Date::empty(), -1, "DD/MM/YYYY"},
        {"garbage", "dd/mm/yy", Date::empty(), -1, "DD/MM/YY"},
        {"", "dd/mm/yy", Date::empty(), 0, "DD/MM/YY"},
    };
    // A fresh copy each time, since the adjusted picture is written back into it.
    for (const auto& c : cases) {
        QString picture = c.picture;
        Integer flag = 99;
        const Date got = ParseDateTime(c.text, picture, flag);
        EXPECT_EQ(got, c.expected) << c.text << " got " << got.serial();
        EXPECT_EQ(flag, c.flag) << c.text;
        EXPECT_EQ(picture, c.pictureAfter) << c.text;
    }
}

// Both checks give the same verdict as the flag of ParseDateTime and rewrite the picture too, so
// the picture is reset before each call.
TEST(IsValidDate, SameAsParseDateTime) {
    QString picture = "dd/mm/yy";
    EXPECT_TRUE(IsValidDate("05/03/2013", picture));
    EXPECT_EQ(picture, "DD/MM/YYYY");
    picture = "dd/mm/yy";
    EXPECT_FALSE(IsValidDate("31/02/2013", picture));
    picture = "dd/mm/yy";
    EXPECT_TRUE(IsValidDateTime("10:30", picture));
    picture = "dd/mm/yy";
    EXPECT_FALSE(IsValidDateTime("99:99", picture));
}

// Counts whole years as for an age: a year counts once its anniversary is reached. So 1980-06-15
// gives 32 on 2013-06-14 and 33 a day later, and from 29 February the 2013 anniversary falls on 28
// February. Reversed dates go negative, and 364 days back already give -1.
TEST(YearsBetween, WholeYearsAsForAnAge) {
    struct Case {
        Date first;
        Date second;
        Integer years;
    };
    const Case cases[] = {
        {Date::fromYmd(1980, 6, 15), Date::fromYmd(2013, 6, 14), 32},
        {Date::fromYmd(1980, 6, 15), Date::fromYmd(2013, 6, 15), 33},
        {Date::fromYmd(2012, 2, 29), Date::fromYmd(2013, 2, 28), 1},
        {Date::fromYmd(2013, 1, 1), Date::fromYmd(2013, 12, 31), 0},
        {Date::fromYmd(2013, 6, 1), Date::fromYmd(2012, 6, 2), -1},  // the rule read backwards
    };
    for (const auto& c : cases) EXPECT_EQ(YearsBetween(c.first, c.second), c.years);
}

TEST(NowText, IsoLikeWith24HourClock) {
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"))
                    .match(NowText())
                    .hasMatch())
        << NowText().toStdString();
    // Allows the first two seconds after midnight, when the date may change between the two clock
    // reads.
    EXPECT_TRUE(NowText().startsWith(QDate::currentDate().toString(Qt::ISODate)) ||
                QTime::currentTime() < QTime(0, 0, 2));
}

// Kind 1 asks for the weekday and kind 2 for the month, and kind 0 gives the month in these cases.
// The code is uppercased in place, and unknown or empty codes fall back to English names. The
// empty date gives an empty name, while the code is still uppercased.
TEST(MonthDayName, LanguagesAndTheEmptyDate) {
    struct Case {
        Integer kind;
        Date date;
        const char* code;
        const char* name;
        const char* codeAfter;
    };
    const Case cases[] = {
        {1, Date::fromYmd(2013, 3, 5), "spa", "Martes", "SPA"},
        {2, Date::fromYmd(2013, 3, 5), "ita", "Marzo", "ITA"},
        {0, Date::fromYmd(2013, 9, 1), "SPA", "Setiembre", "SPA"},
        {0, Date::fromYmd(2013, 3, 1), "POR", "Março", "POR"},
        {1, Date::fromYmd(2013, 3, 4), "ita", "Lunedí", "ITA"},
        {1, Date::fromYmd(2013, 3, 6), "SPA", "Miércoles", "SPA"},
        {1, Date::fromYmd(2013, 3, 9), "SPA", "Sábado", "SPA"},
        {1, Date::fromYmd(2013, 3, 8), "por", "Sexta feira", "POR"},
        {1, Date::fromYmd(2013, 3, 3), "xx", "Sunday", "XX"},
        {2, Date::fromYmd(2013, 12, 3), "", "December", ""},
        {2, Date::fromYmd(2013, 12, 3), "chs", "十二月", "CHS"},
        {1, Date::fromYmd(2013, 3, 3), "CHT", "星期日", "CHT"},
        {1, Date::empty(), "spa", "", "SPA"},
        {2, Date::empty(), "ita", "", "ITA"},
    };
    for (const auto& c : cases) {
        QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(MonthDayName(c.kind, c.date, code), QString::fromUtf8(c.name)) << c.code << " " << c.kind;
        EXPECT_EQ(code, QString::fromUtf8(c.codeAfter));
    }
}

}  // namespace
