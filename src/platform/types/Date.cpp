/*
 * Converts between the day serial and Qt dates through Julian day numbers: the whole part offsets
 * a fixed Julian day, the fraction is a share of 86400 seconds. parts() is the one way back to
 * calendar fields, used by the getters and Qt conversions, with month 0 marking failure.
 */
#include "platform/types/Date.h"

#include <cmath>

namespace {

constexpr qint64 JulianDayOfSerialZero = 2415019;  // 1899-12-30
constexpr double SecondsPerDay = 86400.0;
// Far beyond 9999-12-31 (serial 2958465) yet safe for every conversion below.
constexpr double SerialLimit = 1.0e8;

bool usable(double serial) {
    return std::isfinite(serial) && std::fabs(serial) < SerialLimit;
}

}  // namespace

Date Date::fromYmd(int year, int month, int day) {
    return fromQDate(QDate(year, month, day));
}

Date Date::fromYmdHms(int year, int month, int day, int hour, int minute, int second) {
    const QDate date(year, month, day);
    // Checked here because the clock becomes a fraction directly, where hour 24 would silently
    // give the next day.
    if (!date.isValid() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return empty();
    return fromDayAndTime(static_cast<double>(date.toJulianDay() - JulianDayOfSerialZero),
                          (hour * 3600 + minute * 60 + second) / SecondsPerDay);
}

Date Date::fromQDate(const QDate& date) {
    if (!date.isValid()) return empty();
    return fromSerial(static_cast<double>(date.toJulianDay() - JulianDayOfSerialZero));
}

Date Date::fromQDateTime(const QDateTime& value) {
    if (!value.isValid()) return empty();
    const Date day = fromQDate(value.date());
    return fromDayAndTime(day.serial(), value.time().msecsSinceStartOfDay() / (SecondsPerDay * 1000.0));
}

Date Date::today() {
    return fromQDate(QDate::currentDate());
}

Date Date::now() {
    const QDateTime t = QDateTime::currentDateTime();
    const QTime c = t.time();
    return fromYmdHms(t.date().year(), t.date().month(), t.date().day(), c.hour(), c.minute(), c.second());
}

double Date::dayNumber() const {
    return std::trunc(serial_);
}

double Date::timeOfDay() const {
    return std::fabs(serial_ - std::trunc(serial_));
}

Date Date::fromDayAndTime(double dayNumber, double timeOfDay) {
    // Day -1 with time 0.25 gives -1.25 and day 2 gives 2.25; timeOfDay reads 0.25 back from both.
    return fromSerial(dayNumber >= 0 ? dayNumber + timeOfDay : dayNumber - timeOfDay);
}

Date::Parts Date::parts() const {
    Parts p;
    if (!usable(serial_)) return p;
    // Toward zero: -1.25 gives day -1 and, through timeOfDay, 21600 seconds, i.e. 06:00 on
    // 1899-12-29.
    auto day = static_cast<qint64>(std::trunc(serial_));
    // 0.99999 of a day is 86399.1 s and gives 86399; 0.999999 is 86399.9 s and gives 86400, moved
    // to the next day below.
    auto seconds = static_cast<qint64>(std::llround(timeOfDay() * SecondsPerDay));
    if (seconds >= 86400) {  // a time that rounds up to midnight belongs to the next day
        seconds -= 86400;
        ++day;
    }
    const QDate d = QDate::fromJulianDay(JulianDayOfSerialZero + day);
    if (!d.isValid()) return p;
    p.year = d.year();
    p.month = d.month();
    p.day = d.day();
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

int Date::weekday() const {
    const QDate d = toQDate();
    // Qt numbers Monday 1 to Sunday 7: 7 % 7 + 1 gives Sunday 1 and 6 % 7 + 1 gives Saturday 7.
    return d.isValid() ? d.dayOfWeek() % 7 + 1 : 0;
}

QDate Date::toQDate() const {
    const Parts p = parts();
    if (p.month == 0) return QDate();
    return QDate(p.year, p.month, p.day);
}

QDateTime Date::toQDateTime() const {
    const Parts p = parts();
    if (p.month == 0) return QDateTime();
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}
