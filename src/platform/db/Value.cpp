// Conversions of a field value between the kinds the engine stores.
#include "platform/db/Value.h"

#include <QDate>
#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/db/DbError.h"

namespace qzdb {

namespace {

// Number of ten-thousandths in one currency unit; a Currency's raw value counts these, so 1.25 is
// raw 12500.
constexpr int64_t kScale = ::Currency::Scale;

// Both helpers throw DbError and never return, so a switch case can end with either of them.
[[noreturn]] void overflow() {
    throw DbError::fromNumber(err::NumericOverflow);
}
[[noreturn]] void notANumber(const QString& text) {
    throw DbError::fromNumber(err::TypeConversion, text);
}

// Rounds half to even, as the original's conversions to integer and currency do.
int64_t roundHalfEven(double v) {
    // NaN and the infinities have no integer to round to, so they count as overflow.
    if (!std::isfinite(v)) overflow();
    const double r = std::nearbyint(v);  // the default rounding mode is to nearest, ties to even
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (r >= 9223372036854775808.0 || r < -9223372036854775808.0) overflow();
    return static_cast<int64_t>(r);
}

// Exact decimal text to a count of ten-thousandths, half to even beyond four decimals.
// Accepts blanks around, a sign, digits with an optional "." and an optional exponent-free
// fraction. Returns false for anything else.
bool parseScaled(const QString& text, int64_t& out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    int i = 0;
    bool negative = false;
    if (t[i] == u'-' || t[i] == u'+') {
        negative = t[i] == u'-';
        ++i;
    }
    // Accumulated as a negative number: its range holds the most negative value too.
    int64_t value = 0;
    int digits = 0, fracDigits = 0;
    bool dot = false;
    int roundDigit = -1;        // fifth decimal
    bool stickyBeyond = false;  // non-zero decimals after the fifth
    // push appends one digit to the negative accumulator as value*10 - d and reports false on
    // int64 overflow instead of wrapping.
    auto push = [&value](int d) {
        return !__builtin_mul_overflow(value, int64_t{10}, &value) &&
               !__builtin_sub_overflow(value, int64_t{d}, &value);
    };
    // A second "." is not a digit and makes the parse return false; a sign is accepted only in
    // first place.
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !dot) {
            dot = true;
            continue;
        }
        if (c.unicode() < '0' || c.unicode() > '9') return false;
        const int d = c.unicode() - '0';
        ++digits;
        // Decimals past the fourth are never pushed, so they cannot overflow. The fifth decimal is
        // kept for rounding, and the rest only record whether anything non-zero follows.
        if (dot && fracDigits >= 4) {
            if (roundDigit < 0)
                roundDigit = d;
            else if (d != 0)
                stickyBeyond = true;
            continue;
        }
        if (!push(d)) return false;
        if (dot) ++fracDigits;
    }
    if (digits == 0) return false;
    // Pads to four decimals, and the rounding below then raises the magnitude by subtracting from
    // the negative value. "2.71825" leaves value -27182, which is even with fifth digit 5 and no
    // sticky digits, so it stays 27182; "2.718251" has a sticky digit and becomes 27183.
    for (; fracDigits < 4; ++fracDigits)
        if (!push(0)) return false;
    // value is -(magnitude); round the magnitude half to even.
    if (roundDigit > 5 || (roundDigit == 5 && (stickyBeyond || (value % 2) != 0)))
        if (__builtin_sub_overflow(value, int64_t{1}, &value)) return false;
    // A magnitude of 2^63 raw units is kept only with a minus sign; without one it has no positive
    // int64 and is refused.
    if (!negative) {
        if (value == std::numeric_limits<int64_t>::min()) return false;
        value = -value;
    }
    out = value;
    return true;
}

// Converts ten-thousandths to a whole number with floor division and then half to even. For
// -15000, q is -1 and r is -5000, adjusted to q -2 and r 5000; that tie with an even q stays, so
// -1.5 gives -2, while 25000 gives 2.
int64_t scaledToInt(int64_t scaled) {
    // Half to even on the four decimals.
    int64_t q = scaled / kScale;
    int64_t r = scaled % kScale;
    if (r < 0) {
        r += kScale;
        --q;
    }
    if (r > kScale / 2 || (r == kScale / 2 && (q % 2) != 0)) ++q;
    return q;
}

// Writes raw ten-thousandths as decimal text without trailing zeros, so 12500 gives "1.25" and
// 30000 gives "3". Negating through unsigned keeps INT64_MIN's magnitude representable.
QString currencyText(int64_t raw) {
    const bool negative = raw < 0;
    const unsigned long long mag =
        negative ? 0ull - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
    QString s = QString::number(mag / kScale);
    const unsigned long long frac = mag % kScale;
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(4, u'0');
        while (f.endsWith(u'0')) f.chop(1);
        s += u'.' + f;
    }
    return negative ? u'-' + s : s;
}

}  // namespace

int64_t Value::toInt64() const {
    switch (kind_) {
        case Kind::Null:
            return 0;
        case Kind::Integer:
            return i_;
        case Kind::Double:
            return roundHalfEven(d_);
        case Kind::Date:
            return roundHalfEven(d_);
        case Kind::Currency:
            return scaledToInt(i_);
        // Plain integer text is taken exactly first. Decimal text then goes through the
        // four-decimal parse and is rounded half to even, so "2.5" gives 2 and "3.5" gives 4; text
        // that is neither throws.
        case Kind::Text: {
            bool ok = false;
            const qlonglong v = s_.trimmed().toLongLong(&ok);
            if (ok) return v;
            int64_t scaled = 0;
            if (parseScaled(s_, scaled)) return scaledToInt(scaled);
            notANumber(s_);
        }
    }
    return 0;
}

Integer Value::toInteger() const {
    const int64_t v = toInt64();
    if (v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max()) overflow();
    return static_cast<Integer>(v);
}

Long Value::toLong() const {
    const int64_t v = toInt64();
    if (v < std::numeric_limits<Long>::min() || v > std::numeric_limits<Long>::max()) overflow();
    return static_cast<Long>(v);
}

Double Value::toDouble() const {
    switch (kind_) {
        case Kind::Null:
            return 0.0;
        case Kind::Integer:
            return static_cast<double>(i_);
        case Kind::Double:
            return d_;
        case Kind::Date:
            return d_;
        case Kind::Currency:
            return static_cast<double>(i_) / static_cast<double>(kScale);
        case Kind::Text: {
            bool ok = false;
            const double v = s_.trimmed().toDouble(&ok);
            if (!ok) notANumber(s_);
            return v;
        }
    }
    return 0.0;
}

::Currency Value::toCurrency() const {
    switch (kind_) {
        case Kind::Null:
            return ::Currency();
        case Kind::Currency:
            return ::Currency::fromRaw(i_);
        case Kind::Integer: {
            int64_t raw = 0;
            // Scaling an integer to ten-thousandths exceeds int64 for magnitudes above about
            // 9.2e14, and that raises overflow.
            if (__builtin_mul_overflow(i_, kScale, &raw)) overflow();
            return ::Currency::fromRaw(raw);
        }
        case Kind::Double:
        case Kind::Date:
            // The value is scaled to ten-thousandths and then rounded half to even; roundHalfEven
            // raises overflow for a product that is not finite or does not fit.
            return ::Currency::fromRaw(roundHalfEven(d_ * static_cast<double>(kScale)));
        case Kind::Text: {
            int64_t raw = 0;
            if (!parseScaled(s_, raw)) notANumber(s_);
            return ::Currency::fromRaw(raw);
        }
    }
    return ::Currency();
}

::Date Value::toDate() const {
    switch (kind_) {
        case Kind::Null:
            return ::Date();
        case Kind::Date:
            return ::Date::fromSerial(d_);
        case Kind::Text:
            // Text is refused outright as a date; notANumber never returns, so this case does not
            // fall into default.
            notANumber(s_);
        default:
            return ::Date::fromSerial(toDouble());
    }
}

QString Value::toText() const {
    switch (kind_) {
        case Kind::Null:
            return QString();
        case Kind::Integer:
            return QString::number(i_);
        case Kind::Double:
            return QString::number(d_, 'g', 15);
        case Kind::Currency:
            return currencyText(i_);
        case Kind::Date: {
            // The serial's whole days are added to the base day, and floor drops the time-of-day
            // fraction first.
            const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(d_)));
            return d.toString(u"yyyy-MM-dd");
        }
        case Kind::Text:
            return s_;
    }
    return QString();
}

bool Value::toBool() const {
    if (kind_ == Kind::Null) return false;
    if (kind_ == Kind::Integer || kind_ == Kind::Currency) return i_ != 0;
    return toDouble() != 0.0;
}

bool Value::operator==(const Value& o) const {
    // Values of different kinds never match, so Integer 1 and Double 1.0 are unequal. Doubles
    // compare with ==, so a NaN is unequal to itself.
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Null:
            return true;
        case Kind::Integer:
        case Kind::Currency:
            return i_ == o.i_;
        case Kind::Double:
        case Kind::Date:
            return d_ == o.d_;
        case Kind::Text:
            return s_ == o.s_;
    }
    return false;
}

QString Value::debugText() const {
    switch (kind_) {
        case Kind::Null:
            return QStringLiteral("Null");
        case Kind::Integer:
            return QStringLiteral("Integer(%1)").arg(i_);
        case Kind::Double:
            // 17 significant digits are enough to round-trip any double, unlike the 15 used by
            // toText.
            return QStringLiteral("Double(%1)").arg(d_, 0, 'g', 17);
        case Kind::Currency:
            return QStringLiteral("Currency(%1)").arg(currencyText(i_));
        case Kind::Date:
            return QStringLiteral("Date(%1)").arg(d_, 0, 'g', 17);
        case Kind::Text:
            return QStringLiteral("Text(\"%1\")").arg(s_);
    }
    return QString();
}

}  // namespace qzdb
