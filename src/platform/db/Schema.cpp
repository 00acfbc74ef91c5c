// How fields are stored: declared types that carry the original type, size and flags (and give
// SQLite the right storage affinity), value conversions on assignment, and value binding.
//
// Declared types: Boolean "BOOLEAN INTEGER", Byte "BYTE INTEGER", Integer "SHORT INTEGER",
// Long "LONG INTEGER", Currency "CURRENCY INTEGER" (raw count of ten-thousandths),
// Single "SINGLE REAL", Double "DOUBLE REAL", Date "DATETIME REAL" (day serial),
// Text(n) "VARCHAR(n)", Memo "MEMO TEXT"; prefixed by "REQUIRED" and/or "NONEMPTY" (zero
// length not allowed). Text fields use the engine's text collation.
#include <QStringList>
#include <cmath>
#include <limits>

#include <sqlite3.h>

#include "platform/db/DatabasePrivate.h"

namespace qzdb {

namespace {

// Text fields declared with no size (size 0) hold this many characters, and a VARCHAR read back
// without a parenthesised size gets it too.
constexpr int kMaxTextSize = LongestText;

// Any size of 0 or less means the longest text, so Text with size 0 is declared VARCHAR(255) and
// checked against 255 characters.
int textSize(const FieldDef& f) {
    return f.size > 0 ? f.size : kMaxTextSize;
}

}  // namespace

// Doubles each double quote and wraps the name in double quotes, so a"b becomes "a""b" and can be
// used as an SQL identifier.
QString quoteId(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Builds the declared type that fieldFromDeclared reads back: REQUIRED first, then NONEMPTY only
// for Text and Memo fields that refuse zero length, then the type words. For example, a required
// Text field of size 0 that refuses zero length gives "REQUIRED NONEMPTY VARCHAR(255)".
QString declaredType(const FieldDef& f) {
    QString prefix;
    if (f.required) prefix += QStringLiteral("REQUIRED ");
    const bool isText = f.type == FieldType::Text || f.type == FieldType::Memo;
    if (isText && !f.allowZeroLength) prefix += QStringLiteral("NONEMPTY ");
    switch (f.type) {
        case FieldType::Boolean:
            return prefix + QStringLiteral("BOOLEAN INTEGER");
        case FieldType::Byte:
            return prefix + QStringLiteral("BYTE INTEGER");
        case FieldType::Integer:
            return prefix + QStringLiteral("SHORT INTEGER");
        case FieldType::Long:
            return prefix + QStringLiteral("LONG INTEGER");
        case FieldType::Currency:
            return prefix + QStringLiteral("CURRENCY INTEGER");
        case FieldType::Single:
            return prefix + QStringLiteral("SINGLE REAL");
        case FieldType::Double:
            return prefix + QStringLiteral("DOUBLE REAL");
        case FieldType::Date:
            return prefix + QStringLiteral("DATETIME REAL");
        case FieldType::Text:
            return prefix + QStringLiteral("VARCHAR(%1)").arg(textSize(f));
        case FieldType::Memo:
            return prefix + QStringLiteral("MEMO TEXT");
    }
    // A type value outside the enumeration is declared as a Memo.
    return prefix + QStringLiteral("MEMO TEXT");
}

// Upper-cases the declared type and splits it into words at spaces and parentheses, so
// "varchar(40)" gives VARCHAR and 40. The type keywords are tried in a fixed order and the first
// one present wins. A field without the NONEMPTY word allows zero length.
FieldDef fieldFromDeclared(const QString& name, const QString& declared) {
    FieldDef f;
    f.name = name;
    const QString d = declared.toUpper();
    const QStringList words =
        QString(d).replace(u'(', u' ').replace(u')', u' ').split(u' ', Qt::SkipEmptyParts);
    f.required = words.contains(QStringLiteral("REQUIRED"));
    f.allowZeroLength = !words.contains(QStringLiteral("NONEMPTY"));
    f.size = 0;
    if (words.contains(QStringLiteral("BOOLEAN")))
        f.type = FieldType::Boolean;
    else if (words.contains(QStringLiteral("BYTE")))
        f.type = FieldType::Byte;
    else if (words.contains(QStringLiteral("SHORT")))
        f.type = FieldType::Integer;
    else if (words.contains(QStringLiteral("LONG")))
        f.type = FieldType::Long;
    else if (words.contains(QStringLiteral("CURRENCY")))
        f.type = FieldType::Currency;
    else if (words.contains(QStringLiteral("SINGLE")))
        f.type = FieldType::Single;
    else if (words.contains(QStringLiteral("DOUBLE")))
        f.type = FieldType::Double;
    else if (words.contains(QStringLiteral("DATETIME")))
        f.type = FieldType::Date;
    else if (words.contains(QStringLiteral("VARCHAR"))) {
        f.type = FieldType::Text;
        // The size comes from the first pair of parentheses: "VARCHAR(40)" gives 40, and no
        // parentheses gives 255. Text that is not a number gives 0, which textSize then treats as
        // 255.
        const int open = d.indexOf(u'('), close = d.indexOf(u')');
        f.size =
            open >= 0 && close > open ? d.mid(open + 1, close - open - 1).trimmed().toInt() : kMaxTextSize;
    } else if (words.contains(QStringLiteral("MEMO")))
        f.type = FieldType::Memo;
    // A table made elsewhere: go by SQLite's affinity rules.
    else if (d.contains(QStringLiteral("INT")))
        f.type = FieldType::Long;
    else if (d.contains(QStringLiteral("CHAR")) || d.contains(QStringLiteral("TEXT")) ||
             d.contains(QStringLiteral("CLOB")))
        f.type = FieldType::Memo;
    else
        f.type = FieldType::Double;
    return f;
}

// The zero value of the field's kind: empty text, a default Currency or Date, 0.0 for floating
// types, and integer 0 for Boolean, Byte, Integer and Long.
Value emptyValueOf(const FieldDef& f) {
    switch (f.type) {
        case FieldType::Text:
        case FieldType::Memo:
            return Value(QString());
        case FieldType::Currency:
            return Value(::Currency());
        case FieldType::Date:
            return Value(::Date());
        case FieldType::Single:
        case FieldType::Double:
            return Value(0.0);
        default:
            return Value(0);
    }
}

// Converts an assigned value to the kind the field stores and checks that it fits. Null passes
// through unchanged. Text longer than the field, counted in QString units, raises FieldTooSmall,
// so Text(10) given 11 characters throws. An integer outside the type's range raises
// NumericOverflow, so a Byte given 256 throws.
Value coerceToField(const FieldDef& f, const Value& v) {
    if (v.isNull()) return v;
    auto ranged = [&](int64_t lo, int64_t hi) {
        const int64_t n = v.toInt64();
        if (n < lo || n > hi) throw DbError::fromNumber(err::NumericOverflow);
        return Value(n);
    };
    switch (f.type) {
        case FieldType::Text: {
            QString s = v.toText();
            if (s.size() > textSize(f)) throw DbError::fromNumber(err::FieldTooSmall);
            return Value(s);
        }
        case FieldType::Memo:
            return Value(v.toText());
        case FieldType::Boolean:
            // True is stored as -1 and false as 0.
            return Value(v.toBool() ? -1 : 0);
        case FieldType::Byte:
            return ranged(0, 255);
        case FieldType::Integer:
            return ranged(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
        case FieldType::Long:
            return ranged(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        case FieldType::Currency:
            return Value(v.toCurrency());
        // A finite value beyond float's range overflows, while infinities and NaN pass. The result
        // is rounded to float precision but kept as a double, so 0.1 becomes 0.100000001490116….
        case FieldType::Single: {
            const double d = v.toDouble();
            if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
                throw DbError::fromNumber(err::NumericOverflow);
            return Value(static_cast<double>(static_cast<float>(d)));
        }
        case FieldType::Double:
            return Value(v.toDouble());
        case FieldType::Date:
            return Value(v.toDate());
    }
    return v;
}

// Reads a column as the value it holds, or, given a field, as the field's kind even when SQLite
// stored another type. For example, integer 5 in a Text field reads as "5", and text "2.5" in a
// Double field reads as 2.5.
Value valueFromColumn(sqlite3_stmt* st, int col, const FieldDef* f) {
    const int type = sqlite3_column_type(st, col);
    if (type == SQLITE_NULL) return Value();
    auto text = [&] {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        return QString::fromUtf8(p, sqlite3_column_bytes(st, col));
    };
    auto stored = [&]() -> Value {
        switch (type) {
            case SQLITE_INTEGER:
                return Value(static_cast<int64_t>(sqlite3_column_int64(st, col)));
            case SQLITE_FLOAT:
                return Value(sqlite3_column_double(st, col));
            default:
                return Value(text());
        }
    };
    if (!f) return stored();
    switch (f->type) {
        case FieldType::Text:
        case FieldType::Memo:
            return type == SQLITE_TEXT ? Value(text()) : Value(stored().toText());
        case FieldType::Boolean:
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
            // Integers are read directly. Other storage is converted, which keeps the field's
            // integer kind for values stored by other writers.
            return type == SQLITE_INTEGER ? Value(static_cast<int64_t>(sqlite3_column_int64(st, col)))
                                          : Value(stored().toInt64());
        case FieldType::Currency:
            // Stored as the raw count; anything else is a plain amount.
            if (type == SQLITE_INTEGER) return Value(::Currency::fromRaw(sqlite3_column_int64(st, col)));
            return Value(stored().toCurrency());
        case FieldType::Single:
        case FieldType::Double:
            return type == SQLITE_TEXT ? Value(stored().toDouble()) : Value(sqlite3_column_double(st, col));
        // Dates are stored as their day serial. Text holding a number is converted to that number
        // before it becomes a serial.
        case FieldType::Date:
            return Value(::Date::fromSerial(type == SQLITE_TEXT ? stored().toDouble()
                                                                : sqlite3_column_double(st, col)));
    }
    return stored();
}

// Binds each kind the way valueFromColumn reads it back: a Currency as its raw integer count and a
// Date as its day serial. Text is copied by SQLite (SQLITE_TRANSIENT) because the UTF-8 buffer is
// destroyed at the end of the case.
void bindValue(sqlite3_stmt* st, int pos, const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            sqlite3_bind_null(st, pos);
            break;
        case Value::Kind::Integer:
            sqlite3_bind_int64(st, pos, v.toInt64());
            break;
        case Value::Kind::Double:
            sqlite3_bind_double(st, pos, v.toDouble());
            break;
        case Value::Kind::Currency:
            sqlite3_bind_int64(st, pos, v.toCurrency().raw());
            break;
        case Value::Kind::Date:
            sqlite3_bind_double(st, pos, v.toDate().serial());
            break;
        case Value::Kind::Text: {
            const QByteArray u = v.toText().toUtf8();
            sqlite3_bind_text(st, pos, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

// Looks up the lower-cased name, so the lookup ignores case. Returns -1 when the table has no such
// field.
int TableInfo::fieldIndex(const QString& name) const {
    auto it = fieldByLowerName.constFind(name.toLower());
    return it == fieldByLowerName.constEnd() ? -1 : it.value();
}

// Returns the first index whose name matches without regard to case, or null when there is none.
const IndexInfo* TableInfo::findIndex(const QString& name) const {
    for (const IndexInfo& ix : indexes)
        if (ix.name.compare(name, Qt::CaseInsensitive) == 0) return &ix;
    return nullptr;
}

}  // namespace qzdb
