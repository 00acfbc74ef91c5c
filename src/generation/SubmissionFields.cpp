#include "generation/SubmissionFields.h"

#include <cmath>

#include "platform/types/VbText.h"
#include "runtime/qz_stdfu_mod.h"

namespace subfile {

FieldRefused::FieldRefused(const QString& f, const QString& v, const QString& r)
    : std::runtime_error((f + ": " + v).toStdString()), field(f), value(v), reason(r) {}

namespace {

// floor(raw / divisor + 1/2) in exact integers: halves go upward, also below zero.
int64_t roundHalfUp(int64_t raw, int64_t divisor) {
    const int64_t shifted = raw + divisor / 2;
    int64_t q = shifted / divisor;
    if (shifted % divisor != 0 && shifted < 0) --q;
    return q;
}

[[noreturn]] void refuseWidth(const QString& field, const QString& shown, int width) {
    throw FieldRefused(field, shown, QStringLiteral("no cabe en %1 caracteres").arg(width));
}
[[noreturn]] void refuseNumber(const QString& field, const QString& shown) {
    throw FieldRefused(field, shown, QStringLiteral("no es un número que quepa"));
}

// `shown` is written out only for a refusal: a month's generation formats every field.
QString fitted(int64_t n, int width, const QString& field, const QString& shown) {
    const QString digits = QString::number(n);
    if (digits.size() > width) refuseWidth(field, shown, width);
    return digits.rightJustified(width, u' ');
}

// Exact money for the amount fields; integers and doubles come through the same path.
Currency moneyOf(const qzdb::Value& v, const QString& field) {
    if (v.kind() != qzdb::Value::Kind::Double) return v.toCurrency();
    try {
        return Currency::fromDouble(v.toDouble());
    } catch (const CurrencyOverflow&) {
        refuseNumber(field, QString::number(v.toDouble(), 'g', 17));
    }
}

// The bytes 0x80..0x9F of Windows-1252 (0 where the code page has none).
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

// Integers and doubles keep every digit
// they hold (a phone has 18, more than a money value can), money is rounded at its units.
QString numField(const qzdb::Value& v, int width, const QString& field) {
    using Kind = qzdb::Value::Kind;
    if (v.kind() == Kind::Integer) return fitted(v.toInt64(), width, field, QString::number(v.toInt64()));
    if (v.kind() == Kind::Double) {
        const double d = v.toDouble();
        const QString shown = QString::number(d, 'f', 0);
        if (!std::isfinite(d)) refuseNumber(field, QString::number(d));
        // No field is 19 digits wide; below that int64 holds the value.
        if (std::abs(d) >= 1e18) refuseWidth(field, shown, width);
        double whole = std::floor(d);
        if (d - whole >= 0.5) whole += 1;
        return fitted(int64_t(whole), width, field, shown);
    }
    const Currency c = moneyOf(v, field);
    return fitted(roundHalfUp(c.raw(), Currency::Scale), width, field, c.toString());
}

QString moneyField(const qzdb::Value& v, const QString& field) {
    const Currency c = moneyOf(v, field);
    return fitted(roundHalfUp(c.raw(), Currency::Scale / 100), 10, field, c.toString());
}

QString dateField(const qzdb::Value& v) {
    if (v.isNull()) return {};
    const Date d = v.toDate();
    if (d.isEmpty()) return {};
    const Date::Parts p = d.parts();
    if (p.year == 100 && p.month == 1 && p.day == 1) return {};
    auto two = [](int n) { return QString::number(n % 100).rightJustified(2, u'0'); };
    return two(p.day) + u'/' + two(p.month) + u'/' + two(p.year);
}

QString textField(const qzdb::Value& v, const QString& field) {
    const QString t = v.toText();
    QByteArray bytes;
    if (t.contains(u';') || t.contains(u'\r') || t.contains(u'\n'))
        throw FieldRefused(field, t, QStringLiteral("contiene \";\" o un salto de línea"));
    if (qzvb::hasControlCharacter(t)) throw FieldRefused(field, t, qzvb::controlCharacterReason());
    if (!toWindows1252(t, bytes))
        throw FieldRefused(field, t, QStringLiteral("contiene un carácter que el archivo no admite"));
    return t;
}

QString controlLine(Currency cuit, Integer year, Integer month, Integer sequence, Currency total) {
    using qz_stdfu_mod::NumToStr;
    // The check string keeps the cutting rule for the sequence (12 counts as "1"); a CUIT or a
    // balance that does not fit is refused as its file name and header line refuse it.
    const QString s = numField(cuit, 11, QStringLiteral("IbCuit")) +
                      QString::number(month).rightJustified(2, u'0') + NumToStr(Currency(year), 4, 0) +
                      NumToStr(Currency(sequence), 1, 0) + moneyField(total, QStringLiteral("DJMTotal"));
    QString out;
    const QChar markers[4] = {u'I', u'B', u'D', u'J'};
    for (int i = 0; i < 4; ++i) {
        out += markers[i];
        for (int k = 27 - 7 * i; k > 20 - 7 * i; --k) out += s.at(k);
    }
    return out;
}

QString fileName(Currency cuit, Integer year, Integer month, Integer sequence) {
    return QStringLiteral("IB") + numField(cuit, 11, QStringLiteral("IbCuit")) +
           numField(Currency(year), 4, QStringLiteral("DJMAno")) +
           QString::number(month).rightJustified(2, u'0') + QString::number(sequence) +
           QStringLiteral("D.txt");
}

bool toWindows1252(const QString& text, QByteArray& out) {
    out.clear();
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        int b = -1;
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] != 0 && kHigh[i] == u) b = 0x80 + i;
        if (b < 0) return false;
        out.append(static_cast<char>(b));
    }
    return true;
}

}  // namespace subfile
