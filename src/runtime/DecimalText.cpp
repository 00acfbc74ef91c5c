/*
 * Holds a decimal value as a digit string, a sign and a power of ten, and moves it between
 * doubles, currency raw values and text. Each builder (fromDouble, fromCurrency, parse) fills the
 * three fields loosely and ends with normalize. normalize restores the stripped-zeros form that
 * isZero, rounded and the writers rely on. rounded works on the digit string alone and returns a
 * new value. integerDigits and fractionDigits split the magnitude at the decimal point, and
 * toFixed, toPlainText and toCurrency build on them.
 */
#include "runtime/DecimalText.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qzdec {

namespace {

// Adds one to a string of decimal digits in place, carrying from the right: "129" becomes "130",
// "999" becomes "1000", and an empty string becomes "1".
void incrementDigits(std::string& d) {
    for (auto it = d.rbegin(); it != d.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    d.insert(d.begin(), '1');
}

}  // namespace

void DecimalText::normalize() {
    // Strips zeros at both ends and moves the trailing ones into the exponent: "01200" with
    // exponent 0 becomes "12" with exponent 2, the same 1200.
    const auto first = digits_.find_first_not_of('0');
    // All zeros, or no digits at all, reset to the single zero form, so a negative zero cannot
    // survive.
    if (first == std::string::npos) {
        digits_.clear();
        negative_ = false;
        exponent_ = 0;
        return;
    }
    digits_.erase(0, first);
    const auto last = digits_.find_last_not_of('0');
    exponent_ += static_cast<int>(digits_.size() - 1 - last);
    digits_.erase(last + 1);
}

DecimalText DecimalText::fromDouble(double value, int significant) {
    DecimalText d;
    // NaN, the infinities and both signed zeros all give the zero value.
    if (!std::isfinite(value) || value == 0.0) return d;
    significant = std::clamp(significant, 1, 17);
    char buf[64];
    // Scientific notation with significant-1 digits after the point leaves exactly `significant`
    // mantissa digits; 1234.5 with 3 gives "1.23e+03".
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, value);
    // "-d.ddde+XX"; the point is whatever the C library's locale uses, so skip any non-digit.
    const char* p = buf;
    if (*p == '-') {
        d.negative_ = true;
        ++p;
    }
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9') d.digits_ += *p;
    int exp = 0;
    // atoi reads the exponent's own sign, as in "+03" or "-05".
    if (*p) exp = std::atoi(p + 1);
    // The mantissa has its point after the first digit, so the exponent drops by the number of
    // digits that follow it: "123" with e+03 gives 123×10^1 = 1230.
    d.exponent_ = exp - static_cast<int>(d.digits_.size() - 1);
    d.normalize();
    return d;
}

DecimalText DecimalText::fromCurrency(Currency value) {
    DecimalText d;
    const int64_t raw = value.raw();
    d.negative_ = raw < 0;
    // Negating in unsigned arithmetic keeps the most negative raw value representable.
    const uint64_t mag = raw < 0 ? uint64_t(0) - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    d.digits_ = std::to_string(mag);
    // A raw value counts ten-thousandths: raw 125000 gives "125000"×10^-4, which normalize turns
    // into "125"×10^-1, that is 12.5.
    d.exponent_ = -4;
    d.normalize();
    return d;
}

bool DecimalText::parse(const QString& text, QChar decimalSeparator, QChar groupSeparator, DecimalText& out) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    DecimalText d;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        d.negative_ = t[i] == u'-';
        ++i;
    }
    // The digit test is bounds-checked, so the loops below stop at the end of the text.
    auto isDigit = [&](qsizetype k) { return k < t.size() && t[k] >= u'0' && t[k] <= u'9'; };
    int fraction = 0;
    bool any = false;
    // In the integer part, a group separator is skipped only after a digit and only when it
    // differs from the decimal separator. With "," as decimal and "." as group, "1.234,5" reads
    // 12345 with one decimal.
    while (i < t.size()) {
        if (isDigit(i)) {
            d.digits_ += char(t[i].unicode());
            any = true;
            ++i;
        } else if (!groupSeparator.isNull() && t[i] == groupSeparator && any &&
                   groupSeparator != decimalSeparator) {
            ++i;
        } else {
            break;
        }
    }
    if (i < t.size() && t[i] == decimalSeparator) {
        ++i;
        while (isDigit(i)) {
            d.digits_ += char(t[i].unicode());
            ++fraction;
            any = true;
            ++i;
        }
    }
    // If neither part had a digit, a sign or a separator alone is rejected; "5." and ".5" both
    // pass.
    if (!any) return false;
    int exp = 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool negExp = false;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
            negExp = t[i] == u'-';
            ++i;
        }
        if (!isDigit(i)) return false;
        while (isDigit(i)) {
            exp = exp * 10 + (t[i].unicode() - '0');
            // Capping the exponent keeps the int accumulator from overflowing on long digit runs.
            if (exp > 100000) return false;
            ++i;
        }
        if (negExp) exp = -exp;
    }
    // Anything left over, such as a second separator or trailing letters, rejects the whole text
    // and leaves out untouched.
    if (i != t.size()) return false;
    // Each fraction digit read lowers the power of ten by one.
    d.exponent_ = exp - fraction;
    d.normalize();
    out = d;
    return true;
}

DecimalText DecimalText::rounded(int decimals, Rounding mode) const {
    if (isZero()) return *this;
    // shift is how far the lowest stored digit lies from the place asked for; long long keeps the
    // sum from overflowing.
    const long long shift = static_cast<long long>(exponent_) + decimals;
    if (shift >= 0) return *this;  // no digit below the place asked for
    const long long cut = -shift;
    const auto len = static_cast<long long>(digits_.size());
    std::string keep;
    int firstDropped = 0;
    bool exactlyHalf = false;
    // When cut exceeds the digit count, the whole value lies below the place. keep stays empty and
    // firstDropped stays 0, so only Floor on a negative value moves, to one unit at that place.
    if (cut <= len) {
        keep = digits_.substr(0, static_cast<size_t>(len - cut));
        firstDropped = digits_[static_cast<size_t>(len - cut)] - '0';
        // Trailing zeros are never stored, so a dropped "5" alone is an exact half.
        exactlyHalf = cut == 1 && firstDropped == 5;
    }
    // Something non-zero is always dropped here, since the last stored digit is non-zero.
    bool up = false;
    switch (mode) {
        case Rounding::Truncate:
            up = false;
            break;
        case Rounding::Floor:
            up = negative_;
            break;
        case Rounding::HalfAwayFromZero:
            up = firstDropped >= 5;
            break;
        case Rounding::HalfUp:
            // For negatives, up moves away from zero, so an exact half stays toward plus infinity:
            // -12.345 to two places gives -12.34, while -12.3451 gives -12.35.
            up = negative_ ? (firstDropped > 5 || (firstDropped == 5 && !exactlyHalf)) : firstDropped >= 5;
            break;
    }
    DecimalText r;
    r.negative_ = negative_;
    r.digits_ = keep;
    if (up) incrementDigits(r.digits_);
    // keep's last digit sits at the 10^-decimals place. normalize then folds any zeros a carry
    // produced: 9.96 to one place gives "100"×10^-1, stored as "1"×10^1.
    r.exponent_ = -decimals;
    r.normalize();
    return r;
}

DecimalText DecimalText::shifted(int n) const {
    DecimalText r = *this;
    // Zero keeps exponent 0, as the zero form requires.
    if (!r.isZero()) r.exponent_ += n;
    return r;
}

QString DecimalText::integerDigits() const {
    if (isZero()) return QStringLiteral("0");
    const auto len = static_cast<long long>(digits_.size());
    // With a non-negative exponent, the result is all digits plus that many zeros: "12" with
    // exponent 3 gives "12000".
    if (exponent_ >= 0) return QString::fromStdString(digits_) + QString(exponent_, u'0');
    // Otherwise the first len+exponent digits are the integer part: "12345" with exponent -3 gives
    // "12".
    if (len + exponent_ > 0)
        return QString::fromStdString(digits_.substr(0, static_cast<size_t>(len + exponent_)));
    return QStringLiteral("0");
}

QString DecimalText::fractionDigits(int decimals) const {
    if (decimals <= 0) return QString();
    QString f;
    if (!isZero() && exponent_ < 0) {
        const auto len = static_cast<long long>(digits_.size());
        // fracLen is how many places after the point the lowest digit lies. A shorter digit string
        // is padded with leading zeros, so "5" with exponent -3 gives "005".
        const long long fracLen = -static_cast<long long>(exponent_);
        if (len >= fracLen)
            f = QString::fromStdString(digits_.substr(static_cast<size_t>(len - fracLen)));
        else
            f = QString(static_cast<qsizetype>(fracLen - len), u'0') + QString::fromStdString(digits_);
    }
    // The result is then cut or padded on the right to exactly `decimals`.
    if (f.size() >= decimals) return f.left(decimals);
    return f + QString(decimals - f.size(), u'0');
}

QString DecimalText::toFixed(int decimals, QChar point) const {
    const int d = std::max(decimals, 0);
    const QString whole = integerDigits();
    const QString frac = fractionDigits(d);
    QString s = whole;
    if (d > 0) s += point + frac;
    // The sign is written only if some shown digit is non-zero, so -0.004 with two decimals gives
    // "0.00", not "-0.00".
    const bool shownNonZero =
        whole != u"0" || std::any_of(frac.begin(), frac.end(), [](QChar c) { return c != u'0'; });
    return negative_ && shownNonZero ? u'-' + s : s;
}

double DecimalText::toDouble() const {
    if (isZero()) return 0.0;
    // The value is built as "-digitsEexponent" text, so the double comes from the exact decimal
    // rather than from arithmetic on it.
    QByteArray t;
    if (negative_) t += '-';
    t += QByteArray::fromStdString(digits_);
    t += 'e';
    t += QByteArray::number(exponent_);
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok) return v;
    // Only an overflow or underflow fails here.
    return exponent_ > 0 ? (negative_ ? -HUGE_VAL : HUGE_VAL) : 0.0;
}

Currency DecimalText::toCurrency() const {
    if (isZero()) return Currency();
    // digits size plus exponent is the count of integer digits, so a value with more than 16 is
    // refused before any text is built.
    if (static_cast<long long>(digits_.size()) + exponent_ > 16) throw CurrencyOverflow();
    bool ok = false;
    // The plain text holds every stored digit, and Currency::fromText decides the rounding and the
    // range; a failure there also throws.
    const Currency c = Currency::fromText(toPlainText(), &ok);
    if (!ok) throw CurrencyOverflow();
    return c;
}

QString DecimalText::toPlainText() const {
    // A negative exponent equals the number of stored decimals, so no digit is cut or padded:
    // "125"×10^-1 gives "12.5".
    return toFixed(exponent_ < 0 ? -exponent_ : 0);
}

}  // namespace qzdec
