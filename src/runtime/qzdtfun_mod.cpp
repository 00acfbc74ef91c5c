/*
 * Works on Date values: builds them from year, month and day parts, moves them by calendar
 * intervals, compares them, reads them from fixed-position texts and writes them through pictures.
 * writeDate renders every picture; the Format functions differ only in what they give for the
 * empty date and in how SplitDateTimePicture shapes the picture. Arithmetic goes through whole
 * months on the calendar or through a linear count of seconds, because the serial does not run
 * forward within a day before its base date. The fixed-text readers leave validation to YmdToDate.
 */
#include "runtime/qzdtfun_mod.h"

#include <QDate>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/types/VbText.h"
#include "runtime/qz_strf_mod.h"

namespace qzdtfun_mod {

namespace {

constexpr qint64 SecondsPerDay = 86400;

QString twoDigits(int v) {
    // Pads but never cuts: 7 gives "07", and 123 stays "123".
    return QString::number(v).rightJustified(2, u'0');
}

// Writes a date with a picture (see the header); the empty date is written like any other.
QString writeDate(Date value, const QString& picture) {
    const Date::Parts p = value.parts();
    QString out;
    const qsizetype n = picture.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = picture[i];
        if (c == u'\\') {
            // A backslash writes the next character as it is; a backslash at the very end writes
            // nothing.
            if (i + 1 < n) out += picture[i + 1];
            i += 2;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < n && picture[i + run].toLower() == lower) ++run;
        switch (lower.unicode()) {
            case u'y':
                // Years are written four at a time, then two at a time; a lone "y" stands as it is.
                for (qsizetype left = run; left > 0;) {
                    if (left >= 4) {
                        out += QString::number(p.year);
                        left -= 4;
                    } else if (left >= 2) {
                        // Adding 100 keeps the result from being negative: year -5 gives -5 % 100
                        // = -5, then 95. "yyy" for year 1987 gives "87y".
                        out += twoDigits(((p.year % 100) + 100) % 100);
                        left -= 2;
                    } else {
                        out += picture[i + run - 1];
                        left -= 1;
                    }
                }
                break;
            case u'd':
            case u'm':
            case u'h':
            case u'n':
            case u's': {
                const int v = lower == u'd'   ? p.day
                              : lower == u'm' ? p.month
                              : lower == u'h' ? p.hour
                              : lower == u'n' ? p.minute
                                              : p.second;
                // Pairs give two digits and a leftover letter gives one: "ddd" for day 5 gives
                // "055". "m" is the month and "n" the minute.
                for (qsizetype left = run; left > 0;) {
                    if (left >= 2) {
                        out += twoDigits(v);
                        left -= 2;
                    } else {
                        out += QString::number(v);
                        left -= 1;
                    }
                }
                break;
            }
            default:
                // Any other character run is copied as written.
                out += picture.mid(i, run);
        }
        i += run;
    }
    return out;
}

int daysInMonth(int year, int month) {
    return QDate(year, month, 1).daysInMonth();
}

// A date-time as whole seconds on a line that runs forward in time (the serial runs backwards
// within a day before 1899-12-30), and back.
qint64 toLinearSeconds(Date d) {
    // Day number 2 at time 0.5 gives 2 * 86400 + 43200 = 216000 seconds; the time is rounded to
    // the nearest second.
    return static_cast<qint64>(d.dayNumber()) * SecondsPerDay + std::llround(d.timeOfDay() * SecondsPerDay);
}

Date fromLinearSeconds(qint64 seconds) {
    // C++ division truncates toward zero, so the remainder is moved into [0, 86400): -1 second
    // gives day -1 and 86399 seconds.
    qint64 day = seconds / SecondsPerDay;
    qint64 rem = seconds % SecondsPerDay;
    if (rem < 0) {
        rem += SecondsPerDay;
        --day;
    }
    return Date::fromDayAndTime(static_cast<double>(day), static_cast<double>(rem) / SecondsPerDay);
}

bool usableForArithmetic(Date d) {
    // AddToDate hands back dates outside this range unchanged.
    return std::isfinite(d.serial()) && std::fabs(d.serial()) < 1e7;
}

// A part of a fixed text as the original read it: Val, then a 16-bit integer (half to even);
// nothing when it does not fit.
std::optional<int> fixedPart(const QString& text, qsizetype from, qsizetype length) {
    // 32767.5 rounds to 32768 and is refused; a refused part makes the reader return serial 0.
    const double r = std::nearbyint(qzvb::Val(text.mid(from, length)));
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int>(r);
}

// Serial 0 is distinct from Date::empty(), which YmdToDate returns for out-of-range values. The
// readers give serial 0 only when a part does not fit 16 bits.
Date serialZero() {
    return Date::fromSerial(0);
}

Date readYmd(const QString& text, qsizetype y, qsizetype m, qsizetype d) {
    // Offsets are 0-based; the year takes four characters, and month and day take two each.
    const auto year = fixedPart(text, y, 4), month = fixedPart(text, m, 2), day = fixedPart(text, d, 2);
    if (!year || !month || !day) return serialZero();
    return YmdToDate(*year, *month, *day);
}

Date readYmdHms(const QString& text, qsizetype y, qsizetype m, qsizetype d, qsizetype h, qsizetype n,
                qsizetype s) {
    const auto year = fixedPart(text, y, 4), month = fixedPart(text, m, 2), day = fixedPart(text, d, 2);
    const auto hour = fixedPart(text, h, 2), minute = fixedPart(text, n, 2), second = fixedPart(text, s, 2);
    if (!year || !month || !day || !hour || !minute || !second) return serialZero();
    return YmdHmsToDate(*year, *month, *day, *hour, *minute, *second);
}

// Rewrites the year so that YmdToDate builds January 1 of year 100, the empty date. Left alone,
// year 1 would fall in the two-digit window and read as 2001.
QString isoWithEmptyDate(const QString& text) {
    // The year 1 stands for the empty date in these texts.
    if (text.startsWith(QStringLiteral("0001-01-01"))) return QStringLiteral("0100-01-01") + text.mid(10);
    return text;
}

}  // namespace

QString FormatDate(Date value, const QString& picture) {
    // Only a picture starting with lowercase "hh" writes the empty date; any other picture gives
    // an empty text for it.
    if (!picture.startsWith(QStringLiteral("hh")) && value.isEmpty()) return QString();
    return writeDate(value, picture);
}

Date YmdToDate(int year, int month, int day) {
    // Days and months are checked against fixed limits before the year is touched, and February
    // accepts day 29 in every year.
    if (day <= 0 || month <= 0 || day > 31 || month > 12) return Date::empty();
    if (month == 2 && day > 29) return Date::empty();
    if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30) return Date::empty();
    // In the two-digit window, 0 to 39 become 2000 to 2039 and 40 to 99 become 1940 to 1999;
    // negative years are then refused.
    if (year >= 0 && year <= 99) year += year < 40 ? 2000 : 1900;
    if (year < 100 || year > 9999) return Date::empty();
    // Day 29 of a common February runs on into March, as the original's date building did.
    return Date::fromQDate(QDate(year, month, 1).addDays(day - 1));
}

Date YmdHmsToDate(int year, int month, int day, int hour, int minute, int second) {
    const Date d = YmdToDate(year, month, day);
    const double t = (static_cast<double>(hour) * 3600 + minute * 60.0 + second) / SecondsPerDay;
    // Negative serials carry the time away from zero: serial -3 at 12:00 becomes -3.5, not -2.5.
    return Date::fromSerial(d.serial() >= 0 ? d.serial() + t : d.serial() - t);
}

Integer MonthOf(Date date) {
    return date.isEmpty() ? Integer(0) : static_cast<Integer>(date.month());
}

Date DateOnly(Date dateTime) {
    if (dateTime.isEmpty()) return dateTime;
    const Date::Parts p = dateTime.parts();
    // Parts with month 0 have no calendar date and give the empty date; otherwise the date is
    // rebuilt without its time.
    if (p.month == 0) return Date::empty();
    return YmdToDate(p.year, p.month, p.day);
}

Date EndOfMonth(Date date) {
    if (date.isEmpty()) return date;
    // The result is the month's last day at 23:59:59; February of year 2024 ends on day 29.
    const Date::Parts p = date.parts();
    if (p.month == 0) return Date::empty();
    // Counted from the calendar, not as "first day plus a month minus a day": the first of
    // January of year 100 is the empty date itself, and moving it gives the empty date.
    return YmdHmsToDate(p.year, p.month, QDate(p.year, p.month, 1).daysInMonth(), 23, 59, 59);
}

Date AddToDate(const QString& interval, Long number, Date date) {
    const QString iv = interval.trimmed().toLower();
    qint64 months = 0;
    qint64 seconds = 0;
    // "y", "d" and "w" all add days and "ww" adds weeks. An unknown interval throws before the
    // date is looked at, even for the empty date.
    if (iv == u"yyyy")
        months = 12LL * number;
    else if (iv == u"q")
        months = 3LL * number;
    else if (iv == u"m")
        months = number;
    else if (iv == u"y" || iv == u"d" || iv == u"w")
        seconds = SecondsPerDay * number;
    else if (iv == u"ww")
        seconds = 7 * SecondsPerDay * number;
    else if (iv == u"h")
        seconds = 3600LL * number;
    else if (iv == u"n")
        seconds = 60LL * number;
    else if (iv == u"s")
        seconds = number;
    else
        throw std::invalid_argument("AddToDate: unknown interval " + interval.toStdString());

    if (date.isEmpty() || !usableForArithmetic(date)) return date.isEmpty() ? Date::empty() : date;
    // Day and time intervals move along linear seconds: "h" with 3 adds 10800.
    if (months == 0) return fromLinearSeconds(toLinearSeconds(date) + seconds);

    const Date::Parts p = date.parts();
    const qint64 total = static_cast<qint64>(p.year) * 12 + (p.month - 1) + months;
    // Floor division handles negative totals: total -1 gives year (-1 - 11) / 12 = -1 and month
    // 12, which the year check then refuses.
    const qint64 year = total >= 0 ? total / 12 : (total - 11) / 12;
    const int month = static_cast<int>(total - year * 12) + 1;
    if (year < 100 || year > 9999) return Date::empty();
    // The day is clamped to the target month, so day 31 of January 2020 plus one month gives
    // February 29.
    const int day = std::min(p.day, daysInMonth(static_cast<int>(year), month));
    const Date moved = Date::fromYmd(static_cast<int>(year), month, day);
    // The time of day is carried over unchanged.
    return Date::fromDayAndTime(moved.serial(), date.timeOfDay());
}

Date AddToDateTime(const QString& interval, Long number, Date dateTime) {
    if (dateTime.isEmpty()) {
        (void)AddToDate(interval, number, dateTime);  // still refuses an unknown interval
        return Date::empty();
    }
    const Date moved = AddToDate(interval, number, dateTime);
    const Date::Parts p = moved.parts();
    if (p.month == 0) return moved;
    // Rebuilds the moved date from its parts, so the result passes YmdToDate's checks and
    // YmdHmsToDate's sign rule.
    return YmdHmsToDate(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

bool CompareDateTimes(Date first, const QString& op, Date second) {
    int cmp = 0;
    // Compares day numbers and then times rather than serials, because serials before the base
    // date run backwards within a day; an unknown operator gives false.
    if (first.dayNumber() != second.dayNumber())
        cmp = first.dayNumber() < second.dayNumber() ? -1 : 1;
    else if (first.timeOfDay() != second.timeOfDay())
        cmp = first.timeOfDay() < second.timeOfDay() ? -1 : 1;
    const QString o = op.trimmed();
    if (o == u">") return cmp > 0;
    if (o == u"<") return cmp < 0;
    if (o == u"=") return cmp == 0;
    if (o == u">=") return cmp >= 0;
    if (o == u"<=") return cmp <= 0;
    if (o == u"<>") return cmp != 0;
    return false;
}

Date PlainTime(Date dateTime) {
    // Serial 0 and the empty date both give serial 0; a non-negative serial is returned whole, day
    // included.
    if (dateTime.serial() == 0 || dateTime.isEmpty()) return Date::fromSerial(0);
    if (dateTime.serial() >= 0) return dateTime;
    return Date::fromSerial(dateTime.timeOfDay());
}

Date TimeOnEmptyDate(Date dateTime) {
    if (dateTime.serial() >= 1) return dateTime;
    // Serials below 1 keep only their time, placed on the empty date in the away-from-zero
    // direction YmdHmsToDate uses.
    return Date::fromSerial(Date::EmptySerial - dateTime.timeOfDay());
}

Date DateFromYmdText(const QString& text) {
    return readYmd(text, 0, 4, 6);
}

Date DateTimeFromYmdText(const QString& text) {
    // Uses the fixed layout yyyymmddhhnnss. The ISO readers below use offsets 0, 5, 8, 11, 14 and
    // 17, so any single character is accepted between the parts.
    return readYmdHms(text, 0, 4, 6, 8, 10, 12);
}

Date DateFromIsoText(const QString& text) {
    return readYmd(isoWithEmptyDate(text), 0, 5, 8);
}

Date DateTimeFromIsoText(const QString& text) {
    return readYmdHms(isoWithEmptyDate(text), 0, 5, 8, 11, 14, 17);
}

QString DateToYmdText(Date date) {
    // Goes through FormatDate, so the empty date gives an empty text.
    return FormatDate(date, QStringLiteral("yyyymmdd"));
}

QString DateTimeToYmdText(Date dateTime) {
    return FormatDate(dateTime, QStringLiteral("yyyymmddhhnnss"));
}

void SplitDateTimePicture(Date, Integer dateLength, Integer timeLength, QString& picture,
                          QString& datePicture, QString& timePicture) {
    // The time picture runs from the first "hh" to the end, with trailing blanks removed; picture
    // itself is cut to the part before it.
    const qsizetype at = picture.indexOf(QStringLiteral("hh"));
    const bool hasTime = at >= 0;
    if (hasTime) {
        timePicture = qz_strf_mod::RTrim(picture.mid(at));
        picture = picture.left(at);
    } else {
        timePicture.clear();
    }
    datePicture = qz_strf_mod::Trim(picture);
    if (dateLength == 0 && timeLength == 0) {
        // Both lengths 0 mean the default widths: 10 for the date and 8 for the time.
        dateLength = 10;
        timeLength = 8;
    }
    if (dateLength == 0) {
        datePicture.clear();
    } else if (dateLength != -1 && dateLength != 8) {
        // Widen a two-digit year to four digits.
        const qsizetype y = datePicture.indexOf(QStringLiteral("yy"));
        // "dd/mm/yy" becomes "dd/mm/yyyy"; lengths -1 and 8 keep the picture as given.
        if (y >= 0 && !datePicture.contains(QStringLiteral("yyyy")))
            datePicture.insert(y, QStringLiteral("yy"));
    }
    if (!hasTime) {
        // The lengths choose a time picture only when the picture had none: 2 gives hours, 5 gives
        // hours and minutes, and anything other than -1 and 0 gives the full time.
        switch (timeLength) {
            case -1:
            case 0:
                timePicture.clear();
                break;
            case 2:
                timePicture = QStringLiteral("hh");
                break;
            case 5:
                timePicture = QStringLiteral("hh:nn");
                break;
            default:
                timePicture = QStringLiteral("hh:nn:ss");
                break;
        }
    }
}

QString FormatDateTime(Date value, Integer dateLength, Integer timeLength, QString& picture) {
    QString datePicture, timePicture;
    SplitDateTimePicture(value, dateLength, timeLength, picture, datePicture, timePicture);
    // The caller's picture is replaced by the joined pictures even when the value is empty:
    // "dd/mm/yy" with lengths 0 and 0 becomes "dd/mm/yyyy hh:nn:ss".
    picture = qz_strf_mod::Trim(datePicture + u' ' + timePicture);
    if (value.isEmpty()) return QString();
    return writeDate(value, picture);
}

QString FormatDateTimeBlank(Date value, Integer dateLength, Integer timeLength, QString& picture) {
    QString datePicture, timePicture;
    SplitDateTimePicture(value, dateLength, timeLength, picture, datePicture, timePicture);
    picture = qz_strf_mod::Trim(datePicture + u' ' + timePicture);
    if (!value.isEmpty()) return writeDate(value, picture);
    // For the empty date the time part is still written, after the date picture turned into its
    // blank mask.
    const QString time = writeDate(value, timePicture);
    if (datePicture.isEmpty()) return time;
    return BlankPicture(datePicture) + u' ' + time;
}

QString FormatDateOrMask(Date value, const QString& picture) {
    const QString text = FormatDateOrEmpty(value, picture);
    // An empty result, whether from the empty date or from a picture that writes nothing, falls
    // back to the picture's blank mask.
    return text.isEmpty() ? BlankPicture(picture) : text;
}

QString FormatDateOrEmpty(Date value, const QString& picture) {
    return value.isEmpty() ? QString() : writeDate(value, picture);
}

QString FormatDateOr100(Date value, const QString& picture) {
    // A fixed text, whatever the picture.
    return value.isEmpty() ? QStringLiteral("01/01/100") : writeDate(value, picture);
}

QString BlankPicture(const QString& picture) {
    // Only lowercase y, m and d become blanks, while time letters and separators stay.
    // "dd/mm/yyyy" gives two blanks, '/', two blanks, '/', four blanks.
    QString r = qz_strf_mod::ReplaceChar(picture, QStringLiteral("y"), QStringLiteral(" "));
    r = qz_strf_mod::ReplaceChar(r, QStringLiteral("m"), QStringLiteral(" "));
    return qz_strf_mod::ReplaceChar(r, QStringLiteral("d"), QStringLiteral(" "));
}

}  // namespace qzdtfun_mod
