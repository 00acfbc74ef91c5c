// Helpers of the due-date and interest-rate tests: rows put into and read from the data
// file, import files written into the test's folder, and the whole update run as the panel
// runs it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include <QFile>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "reference/PACTVENCIM_MOD.h"
#include "reference/PIMPORTAVENC_MOD.h"
#include "runtime/Globals.h"
#include "support/MessageLines.h"

namespace duedates_test {

namespace detail {

// An empty Date gives an empty string, so an unset date shows as nothing between two bars;
// otherwise day and month are padded to two digits, e.g. 2024-02-15 becomes "15/02/2024".
inline QString dateText(const Date& d) {
    if (d.isEmpty()) return QString();
    const auto p = d.parts();
    return QStringLiteral("%1/%2/%3")
        .arg(p.day, 2, 10, QLatin1Char('0'))
        .arg(p.month, 2, 10, QLatin1Char('0'))
        .arg(p.year);
}

// Opens the table read-only and sets the named index before walking it, so the lines come out in
// that index's order and not in insertion order; tests compare whole lists, so that order is part
// of every expectation. An empty table gives an empty list.
inline QStringList rows(const QString& table, const QString& index,
                        const std::function<QString(qzdb::Recordset&)>& line) {
    QStringList out;
    auto rs = Qz_db->OpenRecordset(table, qzdb::dbReadOnly);
    rs->SetIndex(index);
    for (; !rs->isEOF(); rs->MoveNext()) out << line(*rs);
    return out;
}

}  // namespace detail
using detail::dateText;

// Writes one FECVENCI row straight into the data file, past the import and the rebuild; the
// description defaults to an empty string.
inline void addDueDate(int cat, int dig, int year, int month, const Date& due,
                       const QString& desc = QString()) {
    auto rs = Qz_db->OpenRecordset("FECVENCI");
    rs->AddNew();
    rs->SetField("FecCat", cat);
    rs->SetField("FecDig", dig);
    rs->SetField("FecPAno", year);
    rs->SetField("FecPMes", month);
    rs->SetField("FecVen", due);
    rs->SetField("FecDesc", desc);
    rs->Update();
}

// Each row reads "cat|dig|year|month|dd/mm/yyyy|desc", e.g. "1|7|2024|1|15/02/2024|" when the
// description is empty, which leaves a trailing bar.
inline QStringList dueDates() {
    return detail::rows("FECVENCI", "IFECVENCI", [](qzdb::Recordset& rs) {
        return QStringList{rs.Field("FecCat").toText(),           rs.Field("FecDig").toText(),
                           rs.Field("FecPAno").toText(),          rs.Field("FecPMes").toText(),
                           dateText(rs.Field("FecVen").toDate()), rs.Field("FecDesc").toText()}
            .join(QLatin1Char('|'));
    });
}

// Period and due date stay the numbers as stored, e.g. "1|7|202401|20240215", with no split into
// year, month or day.
inline QStringList stagedRows() {
    return detail::rows("FECAUX", "IFECAUX", [](qzdb::Recordset& rs) {
        return QStringList{rs.Field("FecAuxCateg").toText(), rs.Field("FecAuxDigito").toText(),
                           rs.Field("FecAuxPeri").toText(), rs.Field("FecAuxFecVen").toText()}
            .join(QLatin1Char('|'));
    });
}

// Both Long values are narrowed to int before they are stored.
inline void addStaged(int cat, int dig, Long period, Long dueDate) {
    auto rs = Qz_db->OpenRecordset("FECAUX");
    rs->AddNew();
    rs->SetField("FecAuxCateg", cat);
    rs->SetField("FecAuxDigito", dig);
    rs->SetField("FecAuxPeri", int(period));
    rs->SetField("FecAuxFecVen", int(dueDate));
    rs->Update();
}

// The rate and TaCP01 print as the raw currency integer, which is the value times 10000: a rate of
// 3.25 reads "32500" and 1.5 reads "15000".
inline QStringList tranches() {
    return detail::rows("IBTASAS", "IIBTASAS", [](qzdb::Recordset& rs) {
        return QStringList{rs.Field("TaTramo").toText(),
                           dateText(rs.Field("TaFTramoI").toDate()),
                           dateText(rs.Field("TaFTramoF").toDate()),
                           QString::number(rs.Field("TaTasa").toCurrency().raw()),
                           rs.Field("TaRes").toText(),
                           rs.Field("TaRAno").toText(),
                           rs.Field("TaEstado").toText(),
                           rs.Field("TaImpuesto").toText(),
                           QString::number(rs.Field("TaCP01").toCurrency().raw()),
                           rs.Field("TaCP02").toText()}
            .join(QLatin1Char('|'));
    });
}

inline void addTranche(int tramo, const Date& first, const Date& last, const QString& rate, Long res,
                       int year, const QString& state) {
    auto rs = Qz_db->OpenRecordset("IBTASAS");
    rs->AddNew();
    rs->SetField("TaTramo", tramo);
    rs->SetField("TaFTramoI", first);
    rs->SetField("TaFTramoF", last);
    // The text is scaled by 10000 and 0.5 is added before truncating, so "1.5" is stored as raw
    // 15000 even when the double product falls just below it.
    rs->SetField("TaTasa", Currency::fromRaw(static_cast<int64_t>(rate.toDouble() * 10000 + 0.5)));
    rs->SetField("TaRes", int(res));
    rs->SetField("TaRAno", year);
    rs->SetField("TaEstado", state);
    rs->Update();
}

// The file is truncated on open, so a second call with the same name replaces the first file's
// bytes instead of adding to them.
inline QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return path;
    f.write(bytes);
    return path;
}

inline Integer runDueDateUpdate() {
    // Starts at -5, neither 0 nor 1, so a caller can see that the import set the flag; the rebuild
    // runs only when the import leaves 0, and its outcome shows only in messages and tables.
    Integer flag = -5;
    PIMPORTAVENC_MOD::Execute(flag);
    if (flag == 0) PACTVENCIM_MOD::Execute();
    return flag;
}

// The messages shown since the last take, whole.
inline QStringList takeMessages() {
    // Takes the shown messages from the seam, so the next call sees only messages shown after this
    // one.
    QStringList out;
    for (const qzui::ShownMessage& m : qzui::MsgBoxSeam::takeShown()) out << m.prompt;
    return out;
}

// Their first lines: which message each was, without an import's reason.
inline QStringList takePrompts() {
    return qztest::firstLines(takeMessages());
}

}  // namespace duedates_test
