#include "platform/types/Currency.h"

#include <cmath>
#include <limits>

namespace {

__extension__ typedef __int128 int128;  // wide enough for any product of two amounts

int64_t narrow(int128 v) {
    if (v > INT64_MAX || v < INT64_MIN) throw CurrencyOverflow();
    return static_cast<int64_t>(v);
}

// n / d rounded half to even; d > 0.
int128 divideHalfEven(int128 n, int128 d) {
    int128 q = n / d;
    int128 r = n % d;  // same sign as n
    int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > d || (twice == d && (q % 2) != 0)) q += (n < 0 ? -1 : 1);
    return q;
}

}  // namespace

Currency Currency::fromDouble(double value) {
    // The product is taken in double first, as the original conversion did, so that a value
    // like 0.00005 (which is 0.5 ten-thousandths once scaled) goes to the even neighbour.
    double scaled = value * static_cast<double>(Scale);
    if (!std::isfinite(scaled)) throw CurrencyOverflow();
    double r = std::nearbyint(scaled);  // default rounding mode: half to even
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (r >= 9223372036854775808.0 || r < -9223372036854775808.0) throw CurrencyOverflow();
    return fromRaw(static_cast<int64_t>(r));
}

Currency Currency::fromText(const QString& text, bool* ok) {
    if (ok) *ok = false;
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
        while (i < t.size() && t[i] == u' ') ++i;
    }
    int128 digits = 0;
    int intDigits = 0;
    int fracDigits = 0;
    bool roundUpPending = false;
    int128 fracTail = 0;  // digits beyond the fourth decimal, for half-even rounding
    int tailLen = 0;
    bool seenPoint = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            const int d = c.unicode() - '0';
            if (!seenPoint) {
                digits = digits * 10 + d;
                ++intDigits;
                if (digits > int128(INT64_MAX) * 10) return Currency();  // far out of range
            } else if (fracDigits < 4) {
                digits = digits * 10 + d;
                ++fracDigits;
            } else {
                // Keep only whether the tail is below, at or above one half.
                if (tailLen == 0) {
                    fracTail = d;
                } else if (d != 0) {
                    roundUpPending = true;  // something after the first tail digit
                }
                ++tailLen;
            }
        } else if (c == u',' && !seenPoint && intDigits > 0) {
            continue;  // thousands separator
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            return Currency();
        }
    }
    if (intDigits == 0 && fracDigits == 0) return Currency();
    for (int k = fracDigits; k < 4; ++k) digits *= 10;
    if (tailLen > 0) {
        const bool above = fracTail > 5 || (fracTail == 5 && roundUpPending);
        const bool half = fracTail == 5 && !roundUpPending;
        if (above || (half && digits % 2 != 0)) digits += 1;
    }
    if (negative) digits = -digits;
    if (digits > INT64_MAX || digits < INT64_MIN) return Currency();
    if (ok) *ok = true;
    return fromRaw(static_cast<int64_t>(digits));
}

double Currency::toDouble() const {
    // One division gives the nearest double whenever the raw count is exact in a double.
    constexpr int64_t exactLimit = int64_t(1) << 53;
    if (raw_ > -exactLimit && raw_ < exactLimit)
        return static_cast<double>(raw_) / static_cast<double>(Scale);
    const int64_t units = raw_ / Scale;
    const int64_t frac = raw_ % Scale;
    return static_cast<double>(units) + static_cast<double>(frac) / static_cast<double>(Scale);
}

int64_t Currency::toInt64() const {
    return static_cast<int64_t>(divideHalfEven(raw_, Scale));
}

QString Currency::toString() const {
    const bool negative = raw_ < 0;
    // Work on the unsigned magnitude so that the minimum value does not overflow.
    const uint64_t mag = negative ? uint64_t(0) - static_cast<uint64_t>(raw_) : static_cast<uint64_t>(raw_);
    QString s = QString::number(mag / Scale);
    uint64_t frac = mag % Scale;
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(4, u'0');
        while (f.endsWith(u'0')) f.chop(1);
        s += u'.' + f;
    }
    return negative ? u'-' + s : s;
}

Currency Currency::abs() const {
    return raw_ < 0 ? -*this : *this;
}

Currency Currency::operator-() const {
    if (raw_ == INT64_MIN) throw CurrencyOverflow();
    return fromRaw(-raw_);
}

Currency& Currency::operator+=(Currency o) {
    if (__builtin_add_overflow(raw_, o.raw_, &raw_)) throw CurrencyOverflow();
    return *this;
}

Currency& Currency::operator-=(Currency o) {
    if (__builtin_sub_overflow(raw_, o.raw_, &raw_)) throw CurrencyOverflow();
    return *this;
}

Currency& Currency::operator*=(Currency o) {
    raw_ = narrow(divideHalfEven(int128(raw_) * int128(o.raw_), Scale));
    return *this;
}

Currency Currency::dividedBy(int64_t k) const {
    if (k == 0) throw std::domain_error("Division by zero");
    int128 n = raw_;
    int128 d = k;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return fromRaw(narrow(divideHalfEven(n, d)));
}

double operator/(Currency a, Currency b) {
    if (b.raw() == 0) throw std::domain_error("Division by zero");
    return static_cast<double>(a.raw()) / static_cast<double>(b.raw());
}
