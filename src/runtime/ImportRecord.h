// The record layout an import declares: one entry per field of the file, in file order, each
// naming the variable it is read into and what its value must be. Reading a record is strict,
// so a value that does not fit its field never turns into another value:
// - a record with fewer fields than declared is refused (more fields are ignored);
// - a number must be a number and fit its variable's type; a whole-number variable refuses a
//   fraction instead of rounding it;
// - a text keeps at most maxChars characters, as the file formats say;
// - the declared checks (a key that is not empty, a value that is not negative, an 11-digit
//   CUIT, a period yyyymm, a date yyyymmdd) refuse what they do not accept.
// A refused record comes back with the reason the user is shown, e.g. "Línea 7: se esperaban
// 6 campos y hay 5."
#pragma once

#include <QList>
#include <QString>

#include "platform/types/VbTypes.h"
#include "runtime/FieldValue.h"

namespace qzimport {

enum class Check {
    None,
    Key,          // may not be empty (blank)
    NonNegative,  // a quantity: below 0 is refused
    Cuit,         // a whole number of 11 digits
    Period,       // yyyymm: a year of four digits and a month 1-12
    Date,         // yyyymmdd of a real date; an empty field (a number: also 0) stays empty
};

struct FileField {
    qzfield::VarRef var;
    int maxChars = 0;  // texts only
    Check check = Check::None;
};

// A number or date field; the variable's type decides how it is read. A Date variable takes a
// yyyymmdd number or text, empty and 0 giving the empty date.
FileField field(qzfield::VarRef var, Check check = Check::None);
FileField text(QString* var, int maxChars, Check check = Check::None);

// Reads the current record of the open file into the fields' variables (every variable is
// set, to its empty value when refused). Returns "" when the record is taken, else the reason.
QString readRecord(const QList<FileField>& fields);

// "Línea n: why." — where and why, as the import messages' second line.
QString onLine(qint64 line, const QString& why);
// "el campo k why": a field's fault, as onLine takes it.
QString fieldReason(qsizetype field, const QString& why);

}  // namespace qzimport
