/*
 * Reads one record of the open delimited file into the variables an import declared, in file
 * order. readRecord clears every variable and refuses a record with too few fields. readField then
 * picks a reader by the variable's type; each reader takes the value from qzdfapi_mod, applies the
 * declared check and assigns only on success. The first refused field clears everything again and
 * becomes the line's reason.
 */
#include "runtime/ImportRecord.h"

#include <algorithm>
#include <limits>

#include "platform/delimited/DelimitedFields.h"
#include "platform/delimited/DelimitedStatus.h"
#include "platform/types/VbText.h"
#include "runtime/qzdfapi_mod.h"

namespace qzimport {

namespace {

using qzfield::ValueKind;

// Longer than any field of a record the imports accept: a date text is read whole, not cut.
constexpr Long WholeField = 4096;

QString statusReason(Long status) {
    switch (status) {
        case qzdelim::NotANumber:
            return QStringLiteral("no es un número");
        case qzdelim::OutOfRange:
            return QStringLiteral("es demasiado grande");
        case qzdelim::NotWholeNumber:
            return QStringLiteral("tiene decimales y debe ser entero");
        case qzdelim::NotADate:
            return QStringLiteral("no es una fecha válida");
        default:
            return QStringLiteral("no se pudo leer");
    }
}

bool isDateNumber(qint64 v) {
    // Only eight-digit values qualify; the number splits as year v/10000, month v/100%100 and day
    // v%100, and it is a date when fromYmd gives a non-empty Date.
    if (v < 10000000 || v > 99999999) return false;
    return !Date::fromYmd(int(v / 10000), int(v / 100 % 100), int(v % 100)).isEmpty();
}

bool isPeriod(qint64 v) {
    // Six digits ending in a month from 01 to 12: 100013 fails because its last two digits are 13.
    return v >= 100001 && v <= 999912 && v % 100 >= 1 && v % 100 <= 12;
}

bool isCuit(qint64 v) {
    return v >= 10000000000LL && v <= 99999999999LL;
}

// The reason a whole number fails its check, or "".
QString checkWhole(qint64 v, Check check) {
    switch (check) {
        case Check::NonNegative:
            return v < 0 ? QStringLiteral("es negativo") : QString();
        case Check::Period:
            return isPeriod(v) ? QString() : QStringLiteral("no es un período aaaamm válido");
        case Check::Date:
            return v == 0 || isDateNumber(v) ? QString() : QStringLiteral("no es una fecha válida");
        case Check::Cuit:
            return isCuit(v) ? QString() : QStringLiteral("no es una CUIT de 11 dígitos");
        case Check::None:
        case Check::Key:
            break;
    }
    // None and Key add nothing here; Key is tested on the raw field in readField before anything
    // is read.
    return QString();
}

template <typename Int>
QString readWhole(Int* var, Check check) {
    qint64 v = 0;
    const Long s = qzdfapi_mod::ReadWholeNumberField(v);
    if (s < 0) return statusReason(s);
    // The value is read as 64 bits first, so one that fits qint64 but not Integer is refused as
    // too large, not cut.
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
        return statusReason(qzdelim::OutOfRange);
    const QString why = checkWhole(v, check);
    if (why.isEmpty()) *var = static_cast<Int>(v);
    return why;
}

QString readMoney(Currency* var, Check check) {
    Currency c;
    const Long s = qzdfapi_mod::ReadNumberField(c);
    if (s < 0) return statusReason(s);
    constexpr int64_t Scale = 10000;
    QString why;
    // A CUIT held in a Currency may have no fraction, so a raw value not divisible by Scale is
    // refused before its digits are counted.
    if (check == Check::Cuit && c.raw() % Scale != 0)
        why = statusReason(qzdelim::NotWholeNumber);
    else
        why = checkWhole(c.raw() < 0 ? std::min<qint64>(c.raw() / Scale, -1) : c.raw() / Scale,
                         check);  // -0.5 is negative too
    if (why.isEmpty()) *var = c;
    return why;
}

QString readDouble(Double* var, Check check) {
    Double d = 0;
    const Long s = qzdfapi_mod::ReadNumberField(d);
    if (s < 0) return statusReason(s);
    // Only the sign matters for a Double, so it is checked as -1 or 0, and any check other than
    // NonNegative is dropped.
    const QString why = checkWhole(d < 0 ? -1 : 0, check == Check::NonNegative ? check : Check::None);
    if (!why.isEmpty()) return why;
    *var = d;
    return QString();
}

// yyyymmdd as written: eight digits of a real date, nothing around them.
bool isDateText(const QString& t) {
    if (t.size() != 8) return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return false;
    Date d;
    // The digit test runs first, so only plain eight-digit text reaches parseDate.
    return qzdelim::parseDate(qzvb::ToAnsi(t), d) == qzdelim::Ok;
}

// A date given as yyyymmdd, number or text; empty or 0 is the empty date.
QString readDate(Date* var) {
    QString t;
    // The whole field is read, so a long text cannot be cut down to eight digits that would pass.
    qzdfapi_mod::ReadTextField(t, WholeField);
    t = t.trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) return QString();
    if (!isDateText(t)) return statusReason(qzdelim::NotADate);
    qzdelim::parseDate(qzvb::ToAnsi(t), *var);
    return QString();
}

QString readText(QString* var, int maxChars, Check check) {
    if (check != Check::Date) {
        qzdfapi_mod::ReadTextField(*var, maxChars);
        return QString();
    }
    QString t;
    qzdfapi_mod::ReadTextField(t, WholeField);
    if (!t.trimmed().isEmpty() && !isDateText(t)) return statusReason(qzdelim::NotADate);
    *var = t.left(maxChars);
    return QString();
}

QString readField(const FileField& f) {
    // A blank key is refused before reading, whatever the variable's type.
    if (f.check == Check::Key && qzdfapi_mod::NextFieldIsBlank())
        return QStringLiteral("es la clave y está vacío");
    return std::visit(
        [&f](auto* p) -> QString {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, Integer> || std::is_same_v<T, Long>)
                return readWhole(p, f.check);
            else if constexpr (std::is_same_v<T, Currency>)
                return readMoney(p, f.check);
            else if constexpr (std::is_same_v<T, Double>)
                return readDouble(p, f.check);
            else if constexpr (std::is_same_v<T, Date>)
                return readDate(p);
            else
                return readText(p, f.maxChars, f.check);
        },
        f.var);
}

void clearAll(const QList<FileField>& fields) {
    for (const FileField& f : fields) qzfield::clearVar(f.var);
}

}  // namespace

FileField field(qzfield::VarRef var, Check check) {
    return FileField{var, 0, check};
}

FileField text(QString* var, int maxChars, Check check) {
    return FileField{var, maxChars, check};
}

QString onLine(qint64 line, const QString& why) {
    return QStringLiteral("Línea %1: %2.").arg(line).arg(why);
}

QString fieldReason(qsizetype field, const QString& why) {
    return QStringLiteral("el campo %1 %2").arg(field).arg(why);
}

QString readRecord(const QList<FileField>& fields) {
    clearAll(fields);
    const qint64 line = qzdfapi_mod::RecordLine();
    const Long count = qzdfapi_mod::RecordFieldCount();
    // Extra fields are ignored and only a shortfall is refused, e.g. 6 declared and 5 present.
    if (count < fields.size())
        return onLine(line, QStringLiteral("se esperaban %1 campos y hay %2").arg(fields.size()).arg(count));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString why = readField(fields[i]);
        if (!why.isEmpty()) {
            clearAll(fields);
            // Fields are numbered from 1 for the user, and every variable is cleared so no part of
            // the record survives.
            return onLine(line, fieldReason(i + 1, why));
        }
    }
    return QString();
}

}  // namespace qzimport
