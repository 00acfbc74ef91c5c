/*
 * Parses the bytes of one delimited field into a double, an exact int64, a currency amount or a
 * date, and formats a date back. Each parser first sets its output to zero or the empty value and
 * trims spaces and tabs, so an empty field gives Ok and any failure leaves that zero in place. The
 * numeric parsers share splitDecimal's sign, integral and fraction views. The whole-number and
 * currency parsers build an unsigned magnitude digit by digit against limitFor's bound and apply
 * the sign last, so the most negative int64 is reachable.
 */
#include "platform/delimited/DelimitedFields.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace qzdelim {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

QByteArrayView trimmed(QByteArrayView f) {
    qsizetype b = 0;
    qsizetype e = f.size();
    while (b < e && isBlank(f[b])) ++b;
    while (e > b && isBlank(f[e - 1])) --e;
    return f.sliced(b, e - b);
}

struct Decimal {
    bool negative = false;
    QByteArrayView integral;
    QByteArrayView fraction;
};

// [+|-] digits [. digits], at least one digit, nothing else.
bool splitDecimal(QByteArrayView t, Decimal& d) {
    qsizetype i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        d.negative = t[i] == '-';
        ++i;
    }
    const qsizetype intStart = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    d.integral = t.sliced(intStart, i - intStart);
    if (i < t.size() && t[i] == '.') {
        ++i;
        const qsizetype fracStart = i;
        while (i < t.size() && isDigit(t[i])) ++i;
        d.fraction = t.sliced(fracStart, i - fracStart);
    }
    return i == t.size() && (d.integral.size() + d.fraction.size()) > 0;
}

// Appends a digit to a magnitude; false when it would pass the limit.
bool pushDigit(uint64_t& mag, uint64_t limit, char c) {
    const uint64_t digit = uint64_t(c - '0');
    // The check comes before multiplying because mag*10+digit stays within limit exactly when mag
    // <= (limit-digit)/10. With the negative limit 2^63, a mag of 922337203685477580 still takes
    // the digit 8 but refuses 9.
    if (mag > (limit - digit) / 10) return false;
    mag = mag * 10 + digit;
    return true;
}

uint64_t limitFor(bool negative) {
    return negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
}

int64_t signedValue(bool negative, uint64_t mag) {
    if (!negative) return int64_t(mag);
    // 2^63 has no positive int64, so negating it would overflow; it maps straight to INT64_MIN.
    return mag == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(mag);
}

}  // namespace

Status parseNumber(QByteArrayView field, double& value) {
    value = 0;
    const QByteArrayView t = trimmed(field);
    if (t.isEmpty()) return Ok;
    Decimal d;
    if (!splitDecimal(t, d)) return NotANumber;
    // Rebuilds the text into a form from_chars takes: the '+' is dropped, a missing integral part
    // becomes "0", and a bare trailing "." is left out, so "+.5" parses as "0.5".
    std::string text;
    text.reserve(t.size() + 2);
    if (d.negative) text += '-';
    if (d.integral.isEmpty())
        text += '0';
    else
        text.append(d.integral.data(), d.integral.size());
    if (!d.fraction.isEmpty()) {
        text += '.';
        text.append(d.fraction.data(), d.fraction.size());
    }
    double parsed = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::fixed);
    // A result beyond the double range is OutOfRange, and it is checked before any other error.
    if (ec == std::errc::result_out_of_range || !std::isfinite(parsed)) return OutOfRange;
    if (ec != std::errc() || end != text.data() + text.size()) return NotANumber;
    value = parsed;
    return Ok;
}

Status parseWholeNumber(QByteArrayView field, qint64& value) {
    value = 0;
    const QByteArrayView t = trimmed(field);
    if (t.isEmpty()) return Ok;
    Decimal d;
    if (!splitDecimal(t, d)) return NotANumber;
    for (const char c : d.fraction)
        if (c != '0') return NotWholeNumber;
    const uint64_t limit = limitFor(d.negative);
    uint64_t mag = 0;
    for (const char c : d.integral)
        if (!pushDigit(mag, limit, c)) return OutOfRange;
    value = signedValue(d.negative, mag);
    return Ok;
}

bool isBlankField(QByteArrayView field) {
    return trimmed(field).isEmpty();
}

Status parseCurrency(QByteArrayView field, Currency& value) {
    value = Currency();
    const QByteArrayView t = trimmed(field);
    if (t.isEmpty()) return Ok;
    Decimal d;
    if (!splitDecimal(t, d)) return NotANumber;

    // Accumulate the magnitude in ten-thousandths, refusing anything beyond int64.
    const uint64_t limit = limitFor(d.negative);
    uint64_t mag = 0;
    for (const char c : d.integral)
        if (!pushDigit(mag, limit, c)) return OutOfRange;
    // Exactly four decimals are always taken, with short ones padded with '0', so "1.2" gives a
    // magnitude of 12000.
    for (qsizetype k = 0; k < 4; ++k)
        if (!pushDigit(mag, limit, k < d.fraction.size() ? d.fraction[k] : '0')) return OutOfRange;

    if (d.fraction.size() > 4) {
        const char first = d.fraction[4];
        bool tailNonZero = false;
        for (qsizetype k = 5; k < d.fraction.size(); ++k) tailNonZero = tailNonZero || d.fraction[k] != '0';
        // Rounds half to even on the fifth decimal. "1.23455" rounds up to 12346 because 12345 is
        // odd, "1.23445" stays 12344, and any non-zero digit after the fifth breaks a tie upward.
        const bool roundUp = first > '5' || (first == '5' && (tailNonZero || (mag % 2) == 1));
        if (roundUp) {
            // Rounding up past the limit is the only overflow that can still happen at this point.
            if (mag == limit) return OutOfRange;
            ++mag;
        }
    }
    value = Currency::fromRaw(signedValue(d.negative, mag));
    return Ok;
}

Status parseDate(QByteArrayView field, Date& value) {
    value = Date();
    const QByteArrayView t = trimmed(field);
    if (t.isEmpty()) return Ok;
    // Only exactly eight digits are considered, split as four year digits, two month digits and
    // two day digits.
    if (t.size() != 8) return NotADate;
    for (const char c : t)
        if (!isDigit(c)) return NotADate;
    auto number = [&](qsizetype from, qsizetype n) {
        int v = 0;
        for (qsizetype k = from; k < from + n; ++k) v = v * 10 + (t[k] - '0');
        return v;
    };
    const int year = number(0, 4);
    const Date date = Date::fromYmd(year, number(4, 2), number(6, 2));
    if (date.isEmpty() || year < 100) return NotADate;  // the empty date itself is 100-01-01
    value = date;
    return Ok;
}

QByteArray formatDate(const Date& value) {
    if (value.isEmpty()) return QByteArray();
    const Date::Parts p = value.parts();
    // Years outside 100 to 9999 give an empty field.
    if (p.year < 100 || p.year > 9999) return QByteArray();
    return QByteArray::number(p.year * 10000 + p.month * 100 + p.day);
}

}  // namespace qzdelim
