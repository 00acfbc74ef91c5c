/*
 * Describes the value a form field holds (ValueSpec: kind, size, decimals, picture) and converts
 * between stored database values, the field's text and bound program variables. The builders
 * produce ValueSpecs with ready-made pictures. toText and fromText pass a value through the
 * picture formatters and parsers, using typedPicture when a field reads through a different
 * picture than it writes. VarRef is a variant of pointers to program variables: kindOf maps the
 * pointed-to type to a ValueKind. loadVar and clearVar both route through fromStored, so a null
 * value lands as the kind's empty value.
 */
#include "runtime/FieldValue.h"

#include <algorithm>

#include "runtime/QZ_AXFUN.h"
#include "runtime/qz_stdfu_mod.h"
#include "runtime/qz_strf_mod.h"
#include "runtime/qzdtfun_mod.h"

namespace qzfield {

using qzdb::Value;

namespace {

// Every builder goes through here; codeChars and typedPicture stay as ValueSpec initialises them
// unless the caller sets them afterwards.
ValueSpec make(ValueKind kind, int size, int decimals, const QString& picture) {
    ValueSpec s;
    s.kind = kind;
    s.size = size;
    s.decimals = decimals;
    s.picture = picture;
    return s;
}

// A date field with no picture of its own falls back to DefaultDatePicture, both when writing and
// when reading.
QString datePicture(const ValueSpec& valueSpec) {
    return valueSpec.picture.isEmpty() ? DefaultDatePicture : valueSpec.picture;
}

// The number typed through the picture's literals, as plain digits. More digits than the
// picture has places are all kept, so that the conversion clamps them with its beep rather
// than the extra ones being dropped unseen.
QString digitsTypedThrough(const QString& text, const QString& picture) {
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // The picture's places are its "0" and "#" characters; "00-00000000-0" has 11.
    const auto digits = std::count_if(text.begin(), text.end(), isDigit);
    const auto places =
        std::count_if(picture.begin(), picture.end(), [](QChar c) { return c == u'0' || c == u'#'; });
    // With more digits than places, the digits are joined unformatted and a leading "-" is kept,
    // so a twelve-digit entry reaches the converter whole.
    if (digits > places) {
        QString all;
        for (QChar c : text)
            if (isDigit(c)) all += c;
        return text.trimmed().startsWith(u'-') ? u'-' + all : all;
    }
    // Otherwise the picture unformats the text, and the number is written with no decimals for the
    // converter that follows.
    return QString::number(QZ_AXFUN::UnformatNumber(text, picture), 'f', 0);
}

}  // namespace

ValueSpec text(int size) {
    return make(ValueKind::Text, size, 0, QString());
}
ValueSpec code(int size) {
    ValueSpec s = text(size);
    s.codeChars = CodeChars::Capitals;
    return s;
}
ValueSpec digitCode(int size) {
    ValueSpec s = text(size);
    s.codeChars = CodeChars::Digits;
    return s;
}
ValueSpec integer(int digits, const QString& picture) {
    return make(ValueKind::Integer, digits, 0, picture);
}
ValueSpec longint(int digits, const QString& picture) {
    return make(ValueKind::Long, digits, 0, picture);
}
ValueSpec money(int digits, int decimals, const QString& picture) {
    return make(ValueKind::Money, digits, decimals, picture);
}
ValueSpec dbl(int digits, int decimals, const QString& picture) {
    return make(ValueKind::Double, digits, decimals, picture);
}
ValueSpec date(const QString& picture) {
    // Size is 10 whatever the picture.
    return make(ValueKind::Date, 10, 0, picture);
}
ValueSpec cuit() {
    // Negatives are written by the section after ";". Reading goes through typedPicture instead,
    // so fromText takes the digits through digitsTypedThrough with no decimals.
    ValueSpec s = make(ValueKind::Money, 11, 0, QStringLiteral("00-00000000-0;-0-00000000-0"));
    s.typedPicture = QStringLiteral("00-00000000-0");
    return s;
}

QString placesPicture(int places, int decimals) {
    // The last integer place is always "0", so a value below one still shows a digit, and the
    // negative section after ";-" has one "#" fewer. For 5 places and 2 decimals this gives
    // "####0.00;-###0.00"; std::max keeps 1 place at "0;-0".
    const QString tail = decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0");
    return QString(std::max(places - 1, 0), u'#') + tail + QStringLiteral(";-") +
           QString(std::max(places - 2, 0), u'#') + tail;
}

ValueSpec count(int digits) {
    return integer(digits, placesPicture(digits));
}
ValueSpec number(int digits) {
    return longint(digits, placesPicture(digits));
}
ValueSpec bigNumber(int digits) {
    return money(digits, 0, placesPicture(digits));
}
ValueSpec amount(int digits) {
    // digits counts every character of the positive section: amount(12) gives 9 places and
    // "########0.00", twelve characters with the point and two decimals.
    return money(digits, 2, placesPicture(digits - 3, 2));
}
// count(4) gives "###0;-##0".
ValueSpec year() {
    return count(4);
}
ValueSpec month() {
    return count(2);
}
ValueSpec rate() {
    // amount(5) gives "#0.00;-0.00".
    return amount(5);
}
ValueSpec digit(int digits) {
    // The picture is a single "0", with no negative section, unlike count's.
    return integer(digits, QStringLiteral("0"));
}

// The value each kind of field holds when it is empty; Text falls through to an empty string.
Value emptyValue(ValueKind kind) {
    switch (kind) {
        case ValueKind::Integer:
        case ValueKind::Long:
            return Value(0);
        case ValueKind::Money:
            return Value(Currency());
        case ValueKind::Double:
            return Value(0.0);
        case ValueKind::Date:
            return Value(Date());
        case ValueKind::Text:
            break;
    }
    return Value(QString());
}

Value fromStored(ValueKind kind, const Value& stored) {
    // A null stored value becomes the kind's empty value rather than a null, so callers always get
    // a typed Value.
    if (stored.isNull()) return emptyValue(kind);
    switch (kind) {
        case ValueKind::Integer:
            return Value(int(stored.toInteger()));
        case ValueKind::Long:
            // Long values are wrapped as int, the same as Integer ones.
            return Value(int(stored.toLong()));
        case ValueKind::Money:
            return Value(stored.toCurrency());
        case ValueKind::Double:
            return Value(stored.toDouble());
        case ValueKind::Date:
            return Value(stored.toDate());
        case ValueKind::Text:
            break;
    }
    return Value(stored.toText());
}

bool sameValue(ValueKind kind, const Value& a, const Value& b) {
    switch (kind) {
        case ValueKind::Integer:
        case ValueKind::Long:
            // Integer and Long compare as 64-bit values, Money by its raw integer, Date by its
            // serial number, and Double by exact equality.
            return a.toInt64() == b.toInt64();
        case ValueKind::Money:
            return a.toCurrency().raw() == b.toCurrency().raw();
        case ValueKind::Double:
            return a.toDouble() == b.toDouble();
        case ValueKind::Date:
            return a.toDate().serial() == b.toDate().serial();
        case ValueKind::Text:
            break;
    }
    // Text compares with trailing blanks removed, so "AB" equals "AB  ".
    return qz_strf_mod::RTrim(a.toText()) == qz_strf_mod::RTrim(b.toText());
}

qzdb::FieldType fieldType(ValueKind kind) {
    switch (kind) {
        case ValueKind::Integer:
            return qzdb::FieldType::Integer;
        case ValueKind::Long:
            return qzdb::FieldType::Long;
        case ValueKind::Money:
            return qzdb::FieldType::Currency;
        case ValueKind::Double:
            return qzdb::FieldType::Double;
        case ValueKind::Date:
            return qzdb::FieldType::Date;
        case ValueKind::Text:
            break;
    }
    return qzdb::FieldType::Text;
}

qzdb::FieldDef fieldDef(const QString& name, const ValueSpec& valueSpec) {
    qzdb::FieldDef f;
    f.name = name;
    f.type = fieldType(valueSpec.kind);
    // Only text fields carry a size into the definition; every other type gets 0.
    f.size = valueSpec.kind == ValueKind::Text ? valueSpec.size : 0;
    return f;
}

QString toText(const ValueSpec& valueSpec, const Value& value) {
    switch (valueSpec.kind) {
        case ValueKind::Integer:
        case ValueKind::Long:
            // What the plain picture writes, without reading the picture for every cell.
            if (valueSpec.picture.isEmpty() || valueSpec.picture == QLatin1String("#0;-0"))
                return QString::number(value.toInt64());
            return qz_stdfu_mod::FormatWithPicture(double(value.toInt64()), valueSpec.picture);
        case ValueKind::Money:
            // Money without a picture is written with two decimals through "#0.00".
            return qz_stdfu_mod::FormatWithPicture(value.toCurrency(), valueSpec.picture.isEmpty()
                                                                           ? QStringLiteral("#0.00")
                                                                           : valueSpec.picture);
        case ValueKind::Double:
            return qz_stdfu_mod::FormatWithPicture(value.toDouble(), valueSpec.picture);
        case ValueKind::Date: {
            const Date d = value.toDate();
            // An empty date writes as an empty string instead of going through the formatter.
            return d.isEmpty() ? QString() : qzdtfun_mod::FormatDate(d, datePicture(valueSpec));
        }
        case ValueKind::Text:
            break;
    }
    return value.toText();
}

// bad is reset first and set only in the Date case, when the picture cannot read the text;
// previous is read only there, passed to DateFromPicture.
Value fromText(const ValueSpec& valueSpec, const QString& text, const Value& previous, bool* bad) {
    if (bad) *bad = false;
    const auto size = Integer(valueSpec.size);
    const auto decimals = Integer(valueSpec.decimals);
    switch (valueSpec.kind) {
        case ValueKind::Integer:
            return Value(int(QZ_AXFUN::TextToInteger(text, size)));
        case ValueKind::Long:
            return Value(int(QZ_AXFUN::TextToLong(text, size)));
        case ValueKind::Money:
            // With a typed picture, the text is read as its digits through digitsTypedThrough,
            // with no decimals.
            if (!valueSpec.typedPicture.isEmpty())
                return Value(
                    QZ_AXFUN::TextToCurrency(digitsTypedThrough(text, valueSpec.typedPicture), size, 0));
            return Value(QZ_AXFUN::TextToCurrency(text, size, decimals));
        case ValueKind::Double:
            return Value(QZ_AXFUN::TextToDouble(text, size, decimals));
        case ValueKind::Date: {
            Integer failed = 0;
            const Date d =
                qz_stdfu_mod::DateFromPicture(text, datePicture(valueSpec), previous.toDate(), failed);
            if (bad) *bad = failed != 0;
            // A failed read stores the empty date, not the partial result.
            return Value(failed ? Date() : d);
        }
        case ValueKind::Text:
            break;
    }
    return Value(text);
}

ValueKind kindOf(const VarRef& var) {
    return std::visit(
        [](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            // Each pointer type maps to its kind; any pointer type not listed counts as Text.
            if constexpr (std::is_same_v<T, Integer>)
                return ValueKind::Integer;
            else if constexpr (std::is_same_v<T, Long>)
                return ValueKind::Long;
            else if constexpr (std::is_same_v<T, Double>)
                return ValueKind::Double;
            else if constexpr (std::is_same_v<T, Currency>)
                return ValueKind::Money;
            else if constexpr (std::is_same_v<T, Date>)
                return ValueKind::Date;
            else
                return ValueKind::Text;
        },
        var);
}

void clearVar(const VarRef& var) {
    // A null Value goes through fromStored, so the variable gets its kind's empty value.
    loadVar(var, Value());
}

void loadVar(const VarRef& var, const Value& value) {
    // Converting to the variable's kind first means any stored value, null included, is assigned
    // as that kind.
    const Value v = fromStored(kindOf(var), value);
    std::visit(
        [&v](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, Integer>)
                *p = v.toInteger();
            else if constexpr (std::is_same_v<T, Long>)
                *p = v.toLong();
            else if constexpr (std::is_same_v<T, Double>)
                *p = v.toDouble();
            else if constexpr (std::is_same_v<T, Currency>)
                *p = v.toCurrency();
            else if constexpr (std::is_same_v<T, Date>)
                *p = v.toDate();
            else
                *p = v.toText();
        },
        var);
}

Value varValue(const VarRef& var) {
    // The variable's current value is wrapped as it stands, with no conversion to a kind.
    return std::visit([](auto* p) { return Value(*p); }, var);
}

}  // namespace qzfield
