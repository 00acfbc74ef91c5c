// qzdtfun_mod, the date functions: dates from their parts and from fixed texts, dates written
// with a picture, and the small calendar arithmetic of the forms.
//
// Date pictures: "dd" day, "mm" or "MM" month (never minutes), "yy" two-digit year, "yyyy" the
// year, "hh" hour 0-23, "nn" minute, "ss" second; "d", "m", "h", "n", "s" alone write the part
// without a leading zero; "\x" writes x; every other character stands as it is. Letters of the
// codes may be upper or lower case.
// The empty date (100-01-01) formats as an empty text except where a function says otherwise.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace qzdtfun_mod {

// The date written with the picture; "" for the empty date unless the picture begins with
// "hh" (so a time picture writes the empty date as "00:00:00").
QString FormatDate(Date value, const QString& picture);

// The calendar date, or the empty date when day or month is 0 or less, the day is above 31,
// the month above 12, February has a day above 29 or April, June, September or November a
// day above 30, or the year is outside 100-9999. Years 0-39 are 2000-2039 and 40-99 are
// 1940-1999. 29 February of a common year passes and becomes 1 March.
Date YmdToDate(int year, int month, int day);
// YmdToDate plus the time of day (minus it on a date before 1899-12-30, such as the empty date).
Date YmdHmsToDate(int year, int month, int day, int hour, int minute, int second);
// 1-12; 0 for the empty date.
Integer MonthOf(Date date);
// The date with its time removed.
Date DateOnly(Date dateTime);
// The last day of the date's month at 23:59:59; the empty date stays empty.
Date EndOfMonth(Date date);
// The date moved by `number` intervals: "yyyy" years, "q" quarters, "m" months, "y", "d", "w"
// days, "ww" weeks, "h" hours, "n" minutes, "s" seconds. Months and years keep the day of the
// month, or the month's last day when it has fewer. The empty date stays empty. Any other
// interval is a programming error and throws std::invalid_argument.
Date AddToDate(const QString& interval, Long number, Date date);
// AddToDate, then the result rebuilt from its parts to the whole second.
Date AddToDateTime(const QString& interval, Long number, Date dateTime);
// first op second for ">", "<", "=", ">=", "<=", "<>" (blanks around are ignored; any other
// operator gives false). Two moments of one day compare by their time of day, also before
// 1899-12-30 where the serial runs the other way.
bool CompareDateTimes(Date first, const QString& op, Date second);
// The time alone (serial 0 plus the time) for dates before 1899-12-30; 0 for 0 and the empty
// date; other values unchanged.
Date PlainTime(Date dateTime);
// Values from 1 up unchanged; any other gives its time of day on the empty date.
Date TimeOnEmptyDate(Date dateTime);

// Readers of fixed texts. Letters read as 0 (so a text of letters gives the empty date) and a
// part too large for a 16-bit integer gives the date 1899-12-30 (serial 0).
Date DateFromYmdText(const QString& text);      // "yyyymmdd"
Date DateTimeFromYmdText(const QString& text);  // "yyyymmddhhnnss"
Date DateFromIsoText(const QString& text);      // "yyyy-mm-dd"; "0001-01-01" is the empty date
Date DateTimeFromIsoText(const QString& text);  // "yyyy-mm-dd hh:nn:ss"
QString DateToYmdText(Date date);               // "yyyymmdd", "" for the empty date
QString DateTimeToYmdText(Date dateTime);       // "yyyymmddhhnnss", "" for the empty date

// Splits a date-time picture at its first "hh" and chooses the date and time pictures by the
// lengths: date length -1 or 8 keeps the date part, 0 drops it, any other (10) widens a
// two-digit year to four; time length (used only when the picture has no time part) -1 or 0
// none, 2 "hh", 5 "hh:nn", any other (8) "hh:nn:ss"; both 0 count as 10 and 8. `picture`
// keeps the part before the time.
void SplitDateTimePicture(Date value, Integer dateLength, Integer timeLength, QString& picture,
                          QString& datePicture, QString& timePicture);
// The value with date picture + " " + time picture (which `picture` becomes); "" for the empty
// date.
QString FormatDateTime(Date value, Integer dateLength, Integer timeLength, QString& picture);
// Like FormatDateTime, but the empty date gives the blank mask of the date picture followed by
// the time (or only the time when there is no date picture).
QString FormatDateTimeBlank(Date value, Integer dateLength, Integer timeLength, QString& picture);
// FormatDateOrEmpty, or the blank mask of the picture when that is empty.
QString FormatDateOrMask(Date value, const QString& picture);
// "" for the empty date, otherwise the value with the picture (also a time picture).
QString FormatDateOrEmpty(Date value, const QString& picture);
// "01/01/100" for the empty date, otherwise the value with the picture.
QString FormatDateOr100(Date value, const QString& picture);
// The picture with every lower-case "y", "m" and "d" made a blank ("dd/mm/yyyy" -> "  /  /    ").
QString BlankPicture(const QString& picture);

}  // namespace qzdtfun_mod
