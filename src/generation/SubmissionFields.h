// The fields of a submission-file line: numbers by the fixed-width rule, amounts in cents,
// two-digit-year dates and texts as stored; the control line and the file name.
// A data field never leaves the file cut or altered: one that does not fit its width, or a text
// that would split a line or shift the fields, is refused with FieldRefused.
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

#include "platform/db/Value.h"
#include "platform/types/VbTypes.h"

namespace subfile {

// A field that cannot be written as it is: names the field and the value.
class FieldRefused : public std::runtime_error {
public:
    FieldRefused(const QString& field, const QString& value, const QString& reason);
    QString field;
    QString value;
    QString reason;
};

// N<width>: rounded to a whole number, halves upward, right-aligned in `width` blanks; every
// digit up to the width is written exactly (an 18-digit phone held as a double too).
QString numField(const qzdb::Value& v, int width, const QString& field);
// M: the value × 100 (cents, hundredths of a percent) as N10.
QString moneyField(const qzdb::Value& v, const QString& field);
// D: "dd/mm/yy"; the empty date and Null give "".
QString dateField(const qzdb::Value& v);
// T: the text as stored; ";", CR, LF, other control characters (a tab) and characters
// Windows-1252 lacks are refused.
QString textField(const qzdb::Value& v, const QString& field);

// The 32 characters of the control line (without "1;"). A CUIT past 11 digits or a total past
// the 10 characters of its cents is refused with FieldRefused.
QString controlLine(Currency cuit, Integer year, Integer month, Integer sequence, Currency total);
// "IB" + N11 + N4 + two-digit month + sequence + "D.txt".
QString fileName(Currency cuit, Integer year, Integer month, Integer sequence);

// Windows-1252 bytes of a text; false when a character has no byte there.
bool toWindows1252(const QString& text, QByteArray& out);

}  // namespace subfile
