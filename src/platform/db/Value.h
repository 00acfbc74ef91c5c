// Value: one field value as the engine hands it over and takes it back.
// A value is Null or holds exactly one of: an integer (Byte, Integer, Long, Boolean fields;
// kept as int64), a double (Single, Double), Currency, Date or text.
// The to...() readers implement "Null on load": Null gives 0, the empty text or the empty
// date; they never throw for Null. Conversions between kinds follow the original engine:
// numbers to Currency round half to even at four decimals, numbers to integers round half to
// even, text is parsed with "." as the decimal separator (anything else is not a number).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/types/VbTypes.h"

namespace qzdb {

class Value {
public:
    enum class Kind { Null, Integer, Double, Currency, Date, Text };

    Value() = default;  // Null
    Value(int v) : kind_(Kind::Integer), i_(v) {}
    Value(int64_t v) : kind_(Kind::Integer), i_(v) {}
    Value(long long v) : kind_(Kind::Integer), i_(static_cast<int64_t>(v)) {}
    Value(double v) : kind_(Kind::Double), d_(v) {}
    Value(::Currency v) : kind_(Kind::Currency), i_(v.raw()) {}
    Value(::Date v) : kind_(Kind::Date), d_(v.serial()) {}
    Value(const QString& v) : kind_(Kind::Text), s_(v) {}
    Value(const char* utf8) : kind_(Kind::Text), s_(QString::fromUtf8(utf8)) {}
    Value(bool) = delete;  // say fromBool(): a Boolean field stores -1 / 0

    static Value null() { return Value(); }
    static Value fromBool(bool b) { return Value(b ? -1 : 0); }

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isNumeric() const {
        return kind_ == Kind::Integer || kind_ == Kind::Double || kind_ == Kind::Currency;
    }

    // Null on load: Null gives the empty value of the asked type.
    // toInteger/toLong raise DbError 3349 (numeric overflow) when the value does not fit, and
    // 3421 (type conversion) for text that is not a number.
    Integer toInteger() const;
    Long toLong() const;
    int64_t toInt64() const;
    Double toDouble() const;
    ::Currency toCurrency() const;
    ::Date toDate() const;
    QString toText() const;
    bool toBool() const;  // non-zero is true

    // Exact comparison of kind and content (Null equals Null). For tests and change checks.
    bool operator==(const Value& other) const;

    // Debug text, e.g. "Null", "Integer(5)", "Text(\"AB\")".
    QString debugText() const;

private:
    Kind kind_ = Kind::Null;
    int64_t i_ = 0;   // Integer, Currency (raw)
    double d_ = 0.0;  // Double, Date (serial)
    QString s_;       // Text
};

}  // namespace qzdb
