#include "deductions/workspace/CertificateRecords.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <limits>

#include "runtime/qz_strf_mod.h"
#include "runtime/qzdfapi_mod.h"

namespace certificate_import {

namespace {

// Longer than any record: a field is read whole and judged here, never cut.
constexpr Long WholeField = 4096;

// A plain decimal as the agency writes it: sign, digits, a point and decimals.
bool plainNumber(const QString& t) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]*)?$"));
    return pattern.match(t).hasMatch();
}

// An amount the Currency column holds exactly: four decimals at most (zeros beyond them
// aside) and within its range. An empty field is 0.
bool readMoney(const QString& text, Currency& out) {
    QString t = text.trimmed();
    if (t.isEmpty()) {
        out = Currency();
        return true;
    }
    if (!plainNumber(t)) return false;
    const qsizetype point = t.indexOf(u'.');
    if (point >= 0) {
        while (t.size() > point + 5 && t.endsWith(u'0')) t.chop(1);
        if (t.size() > point + 5) return false;
    }
    bool ok = false;
    out = Currency::fromText(t, &ok);
    return ok;
}

// A whole number within [low, high] and of at most maxDigits digits; a zero fraction is
// accepted, any other one is not rounded away.
bool readWhole(const QString& text, qint64 low, qint64 high, int maxDigits, qint64& out) {
    Currency c;
    if (!readMoney(text, c) || c.raw() % Currency::Scale != 0) return false;
    const qint64 v = c.raw() / Currency::Scale;
    if (v < low || v > high) return false;
    if (maxDigits > 0 && QString::number(v < 0 ? -v : v).size() > maxDigits) return false;
    out = v;
    return true;
}

struct FieldReader {
    const QStringList& texts;
    int badField = 0;
    int next = 0;

    const QString& take() {
        static const QString none;
        ++next;
        if (next > texts.size()) {
            fault();
            return none;
        }
        return texts[next - 1];
    }
    void fault() {
        if (badField == 0) badField = next;
    }
    void money(Currency& var) {
        if (!readMoney(take(), var)) fault();
    }
    // A whole number within its column's type and, when given, the digits of its entry box.
    template <typename Int>
    void whole(Int& var, int maxDigits = 0, qint64 low = std::numeric_limits<Int>::min(),
               qint64 high = std::numeric_limits<Int>::max()) {
        qint64 v = 0;
        if (readWhole(take(), low, high, maxDigits, v))
            var = static_cast<Int>(v);
        else
            fault();
    }
    void text(QString& var, int width) {
        var = qz_strf_mod::RTrim(take());
        if (var.size() > width) fault();
    }
    // Eight digits yyyymmdd: a date with anything else in it is not staged.
    void date(QString& var) {
        static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
        var = qz_strf_mod::RTrim(take());
        if (!eightDigits.match(var).hasMatch()) fault();
    }
    void wholeMoney(Currency& var, int maxDigits) {
        qint64 v = 0;
        if (readWhole(take(), std::numeric_limits<qint64>::min() / Currency::Scale,
                      std::numeric_limits<qint64>::max() / Currency::Scale, maxDigits, v))
            var = Currency(v);
        else
            fault();
    }
};

// The file's record numbers a 16-bit staging number holds once 1 is added; a negative one
// would be staged below 1 and never incorporated, so it is refused with the others.
constexpr qint64 HighestRecordNumber = 32766;
// The widths of the entry form's boxes: what a row typed by hand can hold.
constexpr int CertificateDigits = 10;
constexpr int ServiceDigits = 12;
constexpr int BranchDigits = 4;
constexpr int YearDigits = 4;
constexpr int InvoiceFirstDigits = 4;
constexpr int InvoiceSecondDigits = 8;

// The field at which a record whose shape is wrong is refused: its first extra field or its
// first missing field; 0 when its shape is right.
int shapeFault(FileKind kind, qsizetype present) {
    const int wanted = fieldCount(kind);
    if (present > wanted) return wanted + 1;
    if (present < wanted) return int(present) + 1;
    return 0;
}

}  // namespace

int fieldCount(FileKind kind) {
    return kind == FileKind::Retentions ? 9 : 12;
}

int amountField(FileKind kind) {
    return kind == FileKind::Retentions ? 9 : 11;
}

DateParts datePartsOf(const QString& yyyymmdd) {
    return {yyyymmdd.mid(0, 4).toInt(), yyyymmdd.mid(4, 2).toInt(), yyyymmdd.mid(6, 2).toInt()};
}

CertificateRecord recordFromTexts(FileKind kind, const QStringList& fields, Long line) {
    CertificateRecord r;
    r.line = line;
    FieldReader f{fields};
    f.money(r.cuit);
    qint64 recordNumber = 0;
    if (readWhole(f.take(), 0, HighestRecordNumber, 0, recordNumber))
        r.number = static_cast<Integer>(recordNumber + 1);
    else
        f.fault();
    f.text(r.agent, 10);
    f.money(r.agentCuit);
    if (kind == FileKind::Retentions) {
        f.whole(r.branch, BranchDigits);
        f.wholeMoney(r.certificateNumber, CertificateDigits);
        f.whole(r.certificateYear, YearDigits);
        f.date(r.date);
        f.money(r.amount);
    } else {
        f.whole(r.type, 1, 1, 3);
        f.date(r.date);
        f.wholeMoney(r.certificateNumber, CertificateDigits);
        f.whole(r.certificateYear, YearDigits);
        f.whole(r.invoice1, InvoiceFirstDigits);
        f.whole(r.invoice2, InvoiceSecondDigits);
        f.money(r.amount);
        f.wholeMoney(r.serviceNumber, ServiceDigits);
    }
    // A record of another shape is refused at its shape, whatever its fields read as: an
    // unquoted "1,234.56" reads as 1 and an extra field, never as 1.00.
    const int shape = shapeFault(kind, fields.size());
    r.badField = shape != 0 ? shape : f.badField;
    r.fieldMissing = shape > fields.size();
    return r;
}

CertificateRecord readCurrentRecord(FileKind kind, Long line) {
    const int present = qzdfapi_mod::RecordFieldCount();
    QStringList texts;
    texts.reserve(present);
    for (int i = 0; i < present; ++i) {
        QString t;
        qzdfapi_mod::ReadTextField(t, WholeField);
        texts.append(t);
    }
    return recordFromTexts(kind, texts, line);
}

void refuseAmountsPastTheReturn(FileKind kind, QList<CertificateRecord>& records,
                                std::optional<Currency> storedSum) {
    const auto withinReturn = [](const Currency& c) {
        return c <= HighestReturnSum && -HighestReturnSum <= c;
    };
    // Past the bound the sum is not kept, so the addition never overflows.
    if (storedSum && !withinReturn(*storedSum)) storedSum.reset();
    for (CertificateRecord& r : records) {
        if (r.badField != 0) continue;
        const bool fits = storedSum && withinReturn(r.amount) && withinReturn(*storedSum + r.amount);
        if (fits)
            *storedSum = *storedSum + r.amount;
        else
            r.badField = amountField(kind);
    }
}

void markRepeated(QList<CertificateRecord>& records) {
    QSet<QPair<qint64, Integer>> seen;
    for (CertificateRecord& r : records) {
        if (r.badField != 0) continue;
        const QPair<qint64, Integer> key{r.cuit.raw(), r.number};
        if (seen.contains(key))
            r.repeated = true;
        else
            seen.insert(key);
    }
}

}  // namespace certificate_import
