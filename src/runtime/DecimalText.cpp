#include "runtime/DecimalText.h"

#include <QByteArray>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace decimaltext {
namespace {

// Digits beyond this many places make a number larger than anything the program stores.
constexpr int MaxIntDigits = 400;
constexpr int MaxFracDigits = 400;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

void normalize(DecimalNumber& n) {
    int lead = 0;
    while (lead < n.intDigits.size() && n.intDigits[lead] == u'0') ++lead;
    n.intDigits.remove(0, lead);
    int end = n.fracDigits.size();
    while (end > 0 && n.fracDigits[end - 1] == u'0') --end;
    n.fracDigits.truncate(end);
    if (n.fracDigits.size() > MaxFracDigits) n.fracDigits.truncate(MaxFracDigits);
    if (n.intDigits.size() > MaxIntDigits) n.overflow = true;
    if (n.isZero() && !n.overflow) n.negative = false;
}

// Moves the decimal point by exp10 places (positive: to the right).
void shift(DecimalNumber& n, long exp10) {
    if (exp10 > 0) {
        if (exp10 > MaxIntDigits + MaxFracDigits) {
            if (!n.isZero()) n.overflow = true;
            return;
        }
        const int take = static_cast<int>(std::min<long>(exp10, n.fracDigits.size()));
        n.intDigits += n.fracDigits.left(take);
        n.fracDigits.remove(0, take);
        if (exp10 > take && !n.isZero()) n.intDigits += QString(static_cast<int>(exp10 - take), u'0');
    } else if (exp10 < 0) {
        const long places = -exp10;
        if (places > MaxIntDigits + MaxFracDigits) {
            n.intDigits.clear();
            n.fracDigits.clear();
            return;
        }
        const int take = static_cast<int>(std::min<long>(places, n.intDigits.size()));
        n.fracDigits.prepend(n.intDigits.right(take));
        n.intDigits.chop(take);
        if (places > take) n.fracDigits.prepend(QString(static_cast<int>(places - take), u'0'));
    }
}

// Reads an exponent's digits from text[i...]; saturates instead of overflowing.
long readExponentDigits(const QString& text, int& i) {
    long value = 0;
    while (i < text.size() && isDigit(text[i])) {
        if (value < 100000) value = value * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    return value;
}

std::optional<uint64_t> digitsToUnsigned(const QString& digits) {
    if (digits.size() > 20) return std::nullopt;
    uint64_t v = 0;
    for (QChar c : digits) {
        const uint64_t d = c.unicode() - u'0';
        if (v > (std::numeric_limits<uint64_t>::max() - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

}  // namespace

std::optional<DecimalNumber> parse(const QString& text) {
    const QString t = text.trimmed();
    DecimalNumber n;
    int i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        n.negative = t[i] == u'-';
        ++i;
    }
    bool digits = false;
    if (i < t.size() && isDigit(t[i])) {
        while (i < t.size() && (isDigit(t[i]) || t[i] == u',')) {
            if (t[i] != u',') n.intDigits += t[i];
            ++i;
        }
        digits = true;
    }
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            n.fracDigits += t[i];
            ++i;
            digits = true;
        }
    }
    if (!digits) return std::nullopt;
    long exp10 = 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
            expNegative = t[i] == u'-';
            ++i;
        }
        if (i >= t.size() || !isDigit(t[i])) return std::nullopt;
        exp10 = readExponentDigits(t, i);
        if (expNegative) exp10 = -exp10;
    }
    if (i != t.size()) return std::nullopt;
    normalize(n);
    shift(n, exp10);
    normalize(n);
    return n;
}

DecimalNumber cut(const DecimalNumber& n, int decimals) {
    DecimalNumber r = n;
    r.fracDigits.truncate(std::max(decimals, 0));
    normalize(r);
    return r;
}

std::optional<int64_t> roundHalfEven(const DecimalNumber& n) {
    if (n.overflow) return std::nullopt;
    auto whole = digitsToUnsigned(n.intDigits);
    if (!whole) return std::nullopt;
    uint64_t v = *whole;
    if (!n.fracDigits.isEmpty()) {
        const QChar first = n.fracDigits[0];
        const bool moreThanHalf = first > u'5' || (first == u'5' && n.fracDigits.size() > 1);
        const bool exactHalf = first == u'5' && n.fracDigits.size() == 1;
        if (moreThanHalf || (exactHalf && (v % 2 == 1))) {
            if (v == std::numeric_limits<uint64_t>::max()) return std::nullopt;
            ++v;
        }
    }
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    const int64_t s = static_cast<int64_t>(v);
    return n.negative ? -s : s;
}

std::optional<int64_t> toCurrencyRaw(const DecimalNumber& n) {
    DecimalNumber scaled = n;
    shift(scaled, 4);
    normalize(scaled);
    return roundHalfEven(scaled);
}

double toDouble(const DecimalNumber& n) {
    if (n.overflow) return n.negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    QByteArray text = (n.intDigits.isEmpty() ? QStringLiteral("0") : n.intDigits).toLatin1();
    if (!n.fracDigits.isEmpty()) text += "." + n.fracDigits.toLatin1();
    double v = 0.0;
    const auto res = std::from_chars(text.constData(), text.constData() + text.size(), v);
    if (res.ec == std::errc::result_out_of_range) v = n.intDigits.isEmpty() ? 0.0 : std::numeric_limits<double>::infinity();
    return n.negative ? -v : v;
}

Significant significant15(double value) {
    Significant s;
    if (!std::isfinite(value) || value == 0.0) {
        s.digits = QStringLiteral("0");
        return s;
    }
    s.negative = value < 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.dddddddddddddde[+-]xx
    const QString text = QString::fromLatin1(buf);
    const int e = text.indexOf(u'e');
    QString digits = text.left(e);
    digits.remove(u'.');
    int end = digits.size();
    while (end > 1 && digits[end - 1] == u'0') --end;
    digits.truncate(end);
    s.digits = digits;
    s.exp10 = text.mid(e + 1).toInt();
    return s;
}

QString plainText(double value) {
    const Significant s = significant15(value);
    if (s.digits == QStringLiteral("0")) return QStringLiteral("0");
    QString out;
    if (s.exp10 >= 0) {
        QString intPart = s.digits.left(s.exp10 + 1);
        if (intPart.size() < s.exp10 + 1) intPart += QString(s.exp10 + 1 - intPart.size(), u'0');
        const QString frac = s.digits.mid(s.exp10 + 1);
        out = frac.isEmpty() ? intPart : intPart + u'.' + frac;
    } else {
        out = QStringLiteral("0.") + QString(-s.exp10 - 1, u'0') + s.digits;
    }
    return s.negative ? u'-' + out : out;
}

}  // namespace decimaltext
