/*
 * Turns numbers cut from fixed-width import fields into text, whole numbers and dates.
 * dateFromNumber pads its number to eight places with fixedWidthDigits and puts the pieces in
 * day/month/year order before parsing.
 */
#include "reference/ImportDigits.h"

#include "runtime/FieldValue.h"
#include "runtime/qz_stdfu_mod.h"

namespace qzref {

QString fixedWidthDigits(Long value, int width) {
    // The true argument truncates, so 123456789 in 8 places gives "12345678".
    return QString::number(value).rightJustified(width, QLatin1Char(' '), true);
}

Long numberValueOf(const QString& text) {
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    qsizetype i = 0;
    bool negative = false;
    if (i < compact.size() && (compact[i] == QLatin1Char('-') || compact[i] == QLatin1Char('+'))) {
        negative = compact[i] == QLatin1Char('-');
        ++i;
    }
    int64_t value = 0;
    // Only ASCII digits count, and any other character ends the number; " -12a3" gives -12.
    for (; i < compact.size() && compact[i].isDigit() && compact[i].unicode() < 128; ++i) {
        value = value * 10 + (compact[i].unicode() - '0');
        if (value > 0x7fffffff) break;  // the callers cut at most eight digits
    }
    return static_cast<Long>(negative ? -value : value);
}

Date dateFromNumber(Long yyyymmdd) {
    // For example, 20130715 gives "15/07/2013".
    const QString digits = fixedWidthDigits(yyyymmdd, 8);
    const QString text =
        digits.mid(6, 2) + QLatin1Char('/') + digits.mid(4, 2) + QLatin1Char('/') + digits.left(4);
    QString picture = qzfield::ShortDatePicture;
    Integer errorFlag = 0;
    const Date d = qz_stdfu_mod::ParseDateTime(text, picture, errorFlag);
    // A nonzero errorFlag from the parse gives the empty date instead of d.
    return errorFlag != 0 ? Date() : d;
}

}  // namespace qzref
