/*
 * Tests a date type held as a serial count of days, where 1899-12-30 is 0 and the time of day is
 * the fraction. The day 100-01-01, serial -657434, is the empty date: it is the default value and
 * the result of impossible input. The tests check conversion to and from parts, QDate and
 * QDateTime, how times below serial zero are signed, rounding of the clock to the second,
 * arithmetic and ordering, and serials that are too large or not numbers.
 */
#include <gtest/gtest.h>

#include "platform/types/Date.h"

namespace {

TEST(Date, DefaultIsTheEmptyDate100_01_01) {
    const Date d;
    EXPECT_TRUE(d.isEmpty());
    EXPECT_EQ(d.serial(), -657434.0);
    EXPECT_EQ(Date::fromYmd(100, 1, 1), Date::empty());
    const Date::Parts p = d.parts();
    EXPECT_EQ(p.year, 100);
    EXPECT_EQ(p.month, 1);
    EXPECT_EQ(p.day, 1);
    EXPECT_EQ(d.toQDate(), QDate(100, 1, 1));
}

TEST(Date, SerialsOfKnownDays) {
    struct Case {
        int y, m, d;
        double serial;
    };
    // 1899-12-31 is 1, so 1900-01-01 is 2. The other serials count on from there; 9999-12-31 is
    // 2958465.
    const Case cases[] = {
        {1899, 12, 30, 0},   {1899, 12, 31, 1},   {1900, 1, 1, 2},         {1899, 12, 29, -1},
        {2000, 1, 1, 36526}, {2013, 3, 5, 41338}, {9999, 12, 31, 2958465},
    };
    for (const auto& c : cases) {
        const Date d = Date::fromYmd(c.y, c.m, c.d);
        EXPECT_EQ(d.serial(), c.serial) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(d.year(), c.y);
        EXPECT_EQ(d.month(), c.m);
        EXPECT_EQ(d.day(), c.d);
    }
}

TEST(Date, ImpossibleDayIsTheEmptyDate) {
    EXPECT_TRUE(Date::fromYmd(2013, 2, 29).isEmpty());
    EXPECT_TRUE(Date::fromYmd(2013, 13, 1).isEmpty());
    EXPECT_TRUE(Date::fromYmdHms(2013, 1, 1, 24, 0, 0).isEmpty());
    EXPECT_TRUE(Date::fromQDate(QDate()).isEmpty());
    EXPECT_TRUE(Date::fromQDateTime(QDateTime()).isEmpty());
}

TEST(Date, TimeBeforeSerialZeroCountsAwayFromZero) {
    // 1899-12-29 06:00 is -1.25; 1899-12-30 06:00 is 0.25.
    EXPECT_EQ(Date::fromYmdHms(1899, 12, 29, 6, 0, 0).serial(), -1.25);
    EXPECT_EQ(Date::fromYmdHms(1899, 12, 30, 6, 0, 0).serial(), 0.25);
    const Date::Parts p = Date::fromSerial(-1.25).parts();
    EXPECT_EQ(p.year, 1899);
    EXPECT_EQ(p.month, 12);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    // Serial -1.25 splits into the whole day -1 and a positive time of 0.25, that is 06:00.
    EXPECT_EQ(Date::fromSerial(-1.25).timeOfDay(), 0.25);
    EXPECT_EQ(Date::fromSerial(-1.25).dayNumber(), -1);
    // A time on the empty date lies below its serial.
    const Date t = Date::fromYmdHms(100, 1, 1, 10, 30, 0);
    // A quarter-past-ten style time on the empty date: 10:30 is 10.5/24 of a day, taken below
    // -657434.
    EXPECT_DOUBLE_EQ(t.serial(), -657434.0 - 10.5 / 24);
    EXPECT_EQ(t.hour(), 10);
    EXPECT_EQ(t.minute(), 30);
}

TEST(Date, ClockRoundsToTheSecondAndCarriesIntoTheNextDay) {
    // 86399.6 seconds rounds to 86400, which carries over into 6 March at 00:00.
    const Date d = Date::fromSerial(41338 + 86399.6 / 86400);
    EXPECT_EQ(d.day(), 6);
    EXPECT_EQ(d.hour(), 0);
    const Date e = Date::fromYmdHms(2012, 2, 29, 23, 59, 59);
    EXPECT_EQ(e.day(), 29);
    EXPECT_EQ(e.hour(), 23);
    EXPECT_EQ(e.minute(), 59);
    EXPECT_EQ(e.second(), 59);
}

TEST(Date, QtConversionsRoundTrip) {
    const QDateTime qt(QDate(2013, 3, 5), QTime(14, 7, 9));
    const Date d = Date::fromQDateTime(qt);
    EXPECT_EQ(d.toQDateTime(), qt);
    EXPECT_EQ(d.toQDate(), QDate(2013, 3, 5));
    EXPECT_EQ(Date::fromQDate(QDate(1925, 3, 4)).toQDate(), QDate(1925, 3, 4));
    // Weekdays count from Sunday as 1, so Tuesday 5 March 2013 is 3.
    EXPECT_EQ(Date::fromYmd(2013, 3, 3).weekday(), 1);  // a Sunday
    EXPECT_EQ(Date::fromYmd(2013, 3, 5).weekday(), 3);
}

TEST(Date, UnusableSerialsGiveNoPartsInsteadOfCrashing) {
    for (double s :
         {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // Serials out of range, and NaN, give year 0, invalid Qt dates and weekday 0.
        const Date d = Date::fromSerial(s);
        EXPECT_EQ(d.year(), 0);
        EXPECT_FALSE(d.toQDate().isValid());
        EXPECT_FALSE(d.toQDateTime().isValid());
        EXPECT_EQ(d.weekday(), 0);
    }
}

TEST(Date, ArithmeticAndOrder) {
    const Date a = Date::fromYmd(2013, 1, 31);
    EXPECT_EQ(a + 1, Date::fromYmd(2013, 2, 1));
    EXPECT_EQ(a - 31, Date::fromYmd(2012, 12, 31));
    EXPECT_EQ(Date::fromYmd(2013, 3, 1) - Date::fromYmd(2013, 2, 1), 28.0);
    // daysTo counts whole days and ignores the 12:00 of the later date. Subtracting two dates
    // gives a double.
    EXPECT_EQ(Date::fromYmd(2013, 2, 1).daysTo(Date::fromYmdHms(2013, 3, 1, 12, 0, 0)), 28.0);
    EXPECT_LT(Date::empty(), Date::fromYmd(1900, 1, 1));
    // today carries no time, so it equals the date built from QDate::currentDate.
    EXPECT_EQ(Date::today(), Date::fromQDate(QDate::currentDate()));
}

}  // namespace
