// FieldValue: what a field's value is wherever it is typed, shown, held or stored (a form's
// field, a panel's filter or column, a procedure's row variable, a table's field): its kind,
// size, decimals and picture, with the one reader of a box's text and the one writer to it.
//
// Invariants:
// - Money is Currency from end to end: read with TextToCurrency, written from the Currency
//   with the picture, compared exactly; it never passes through a double.
// - A stored Null reads as the kind's empty value ("" / 0 / the empty date).
// - Two values of one kind compare exactly; texts without their trailing blanks.
// No widget is included here: procedures use it too.
#pragma once

#include <QString>
#include <variant>

#include "platform/db/TableDef.h"
#include "platform/db/Value.h"
#include "platform/types/VbTypes.h"

namespace qzfield {

enum class ValueKind { Text, Integer, Long, Money, Double, Date };

// What a text that holds a code is written in. A code tells nothing cut, so wherever it is
// listed it shows whole; a name or a description may be cut at its column's width.
enum class CodeChars {
    None,      // free text: a name, a description, a concept
    Digits,    // digits, and signs no wider than them: a CBU, a period "2013/03-1"
    Capitals,  // digits and capital letters: an agent, a group, a category, a postal code
};

struct ValueSpec {
    ValueKind kind = ValueKind::Text;
    // Characters of a text; a number's declared length: its digits, with the point and the
    // decimals when it has them (the length the text-to-number conversions take).
    int size = 0;
    int decimals = 0;  // money and double
    QString picture;   // numbers and dates; empty: the kind's own
    // A number typed with the literals of a picture (a CUIT's dashes): the digits under this
    // picture are what is read.
    QString typedPicture;
    CodeChars codeChars = CodeChars::None;  // a text that holds a code

    bool isNumber() const { return kind != ValueKind::Text && kind != ValueKind::Date; }
    bool isWholeNumber() const { return kind == ValueKind::Integer || kind == ValueKind::Long; }
};

ValueSpec text(int size);
// A text of `size` characters that holds a code, of capitals and digits or of digits only.
ValueSpec code(int size);
ValueSpec digitCode(int size);
ValueSpec integer(int digits, const QString& picture = QString());
ValueSpec longint(int digits, const QString& picture = QString());
ValueSpec money(int digits, int decimals, const QString& picture = QString());
ValueSpec dbl(int digits, int decimals, const QString& picture = QString());
ValueSpec date(const QString& picture = QString());
// A CUIT: 11 digits without decimals, shown "00-00000000-0", typed with or without its dashes.
ValueSpec cuit();

// The picture of a number that shows `places` digits before the point, the first of them only
// when the value needs it and a minus in its place below zero, and all `decimals` after it:
// placesPicture(4) is "###0;-##0", placesPicture(2, 2) "#0.00;-0.00".
QString placesPicture(int places, int decimals = 0);

// Named kinds, for what the forms show again and again; each with its places picture.
ValueSpec count(int digits);        // Integer: line numbers, counts, codes
ValueSpec number(int digits);       // Long
ValueSpec bigNumber(int digits);    // whole numbers beyond a Long (certificates, accounts), as money
ValueSpec amount(int digits = 10);  // money with two decimals; `digits` counts the point too
ValueSpec year();                   // a year of four digits
ValueSpec month();                  // a month (and a sequence) of two
ValueSpec rate();                   // a percentage: two digits and two decimals
ValueSpec digit(int digits = 1);    // a sequence, a check digit: its digits as they are

// The picture a date is read and written with when none is declared.
inline const QString DefaultDatePicture = QStringLiteral("dd/mm/yyyy");
// A date with the year in two digits (printed run dates, dates read from import files).
inline const QString ShortDatePicture = QStringLiteral("dd/mm/yy");

qzdb::Value emptyValue(ValueKind kind);
// A stored value as the kind holds it; Null gives the empty value.
qzdb::Value fromStored(ValueKind kind, const qzdb::Value& stored);
bool sameValue(ValueKind kind, const qzdb::Value& a, const qzdb::Value& b);

// The table field that stores the kind.
qzdb::FieldType fieldType(ValueKind kind);
qzdb::FieldDef fieldDef(const QString& name, const ValueSpec& valueSpec);

// The writer: the value as its box or cell shows it (the empty date is blank).
QString toText(const ValueSpec& valueSpec, const qzdb::Value& value);
// The reader: a box's text as a value of the valueSpec. Numbers never fail (see QZ_AXFUN); a blank
// date is the empty date; a text that is no date sets *bad and gives the empty date. `previous`
// completes a date typed in part.
qzdb::Value fromText(const ValueSpec& valueSpec, const QString& text,
                     const qzdb::Value& previous = qzdb::Value(), bool* bad = nullptr);

// A variable of the program bound to a field, of one of the kinds.
using VarRef = std::variant<Integer*, Long*, Double*, Currency*, Date*, QString*>;

ValueKind kindOf(const VarRef& var);
// The variable to its kind's empty value.
void clearVar(const VarRef& var);
// A stored value into the variable (Null gives the empty value).
void loadVar(const VarRef& var, const qzdb::Value& value);
qzdb::Value varValue(const VarRef& var);

}  // namespace qzfield
