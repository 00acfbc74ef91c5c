// Date: a day serial counted from 1899-12-30 (fraction = time of day).
// Invariant: a default-made Date is the empty date 100-01-01 (serial -657434), which stands
// for "no date" everywhere and is stored as a real date.
// Before 1899-12-30 the fraction counts away from zero: the serial is the day's whole number
// minus the time (1899-12-29 06:00 is -1.25). All conversions here follow that rule.
// Conversions to and from Qt's types go through day numbers and clock parts, never through
// Qt's picture letters (whose "mm" is minutes, not months).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <compare>

class Date {
public:
    static constexpr double EmptySerial = -657434.0;

    struct Parts {
        int year = 0, month = 0, day = 0;
        int hour = 0, minute = 0, second = 0;
    };

    constexpr Date() = default;
    static constexpr Date fromSerial(double serial) {
        Date d;
        d.serial_ = serial;
        return d;
    }
    static constexpr Date empty() { return Date(); }
    constexpr double serial() const { return serial_; }
    constexpr bool isEmpty() const { return serial_ == EmptySerial; }

    // A real calendar date (proleptic Gregorian); an impossible one gives the empty date.
    static Date fromYmd(int year, int month, int day);
    // The same with a time of day; hour, minute and second must be within a day.
    static Date fromYmdHms(int year, int month, int day, int hour, int minute, int second);
    static Date fromQDate(const QDate& date);           // invalid QDate -> empty date
    static Date fromQDateTime(const QDateTime& value);  // its own date and clock time; invalid -> empty
    static Date today();
    static Date now();  // to the whole second

    // Day and clock parts; the clock is rounded to the whole second. A serial that is not a
    // finite number within reach of the calendar gives all parts 0.
    Parts parts() const;
    int year() const { return parts().year; }
    int month() const { return parts().month; }
    int day() const { return parts().day; }
    int hour() const { return parts().hour; }
    int minute() const { return parts().minute; }
    int second() const { return parts().second; }
    int weekday() const;  // 1 = Sunday ... 7 = Saturday; 0 when parts() gives none

    // The whole-day part (toward zero) and the time of day as a fraction in [0, 1).
    double dayNumber() const;
    double timeOfDay() const;
    // Serial of a day number plus a time of day, by the rule above.
    static Date fromDayAndTime(double dayNumber, double timeOfDay);

    QDate toQDate() const;          // invalid when parts() gives none
    QDateTime toQDateTime() const;  // local time; invalid when parts() gives none

    constexpr auto operator<=>(const Date&) const = default;

    // Serial arithmetic, as the original's date arithmetic: whole days move the day
    // exactly; for a day count between two dates without time use daysTo.
    friend Date operator+(Date d, double days) { return fromSerial(d.serial_ + days); }
    friend Date operator-(Date d, double days) { return fromSerial(d.serial_ - days); }
    friend double operator-(Date a, Date b) { return a.serial_ - b.serial_; }
    // Calendar days from this date to another (their whole-day parts), negative when earlier.
    double daysTo(Date other) const { return other.dayNumber() - dayNumber(); }

private:
    double serial_ = EmptySerial;
};
