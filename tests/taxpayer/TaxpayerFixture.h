// Helpers for the taxpayer register's tests: rows put straight into the data file, read back
// and counted, and a second copy of the program on the same file (for lock conflicts).
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

#include "frame/DataFile.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "runtime/Globals.h"
#include "support/DataFolder.h"

namespace taxpayer_test {

using Fields = QList<QPair<QString, qzdb::Value>>;

inline Currency cuit(int64_t n) { return Currency::fromRaw(n * Currency::Scale); }

inline void addRow(const QString& table, const Fields& fields) {
    auto rs = Qz_db->OpenRecordset(table);
    rs->AddNew();
    for (const auto& f : fields) rs->SetField(f.first, f.second);
    rs->Update();
}

// The one value of a query's first row (Null when there is no row).
inline qzdb::Value valueOf(const QString& sql, const QList<qzdb::Value>& params) {
    auto q = Qz_db->Select(sql, params);
    return q->isEOF() ? qzdb::Value() : q->Field(0);
}

inline int countOf(const QString& table, const Currency& c) {
    return int(valueOf(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE IbCuit = ?"), {c}).toLong());
}

// Every row of a table in its key order, each row's fields joined as debug text: compares
// whole tables before and after a call.
inline QStringList dump(const QString& table) {
    QStringList rows;
    auto rs = Qz_db->OpenRecordset(table, qzdb::dbReadOnly);
    rs->SetIndex(Qz_db->GetTableDef(table).indexes.first().name);
    if (rs->RecordCount() == 0) return rows;
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) {
        QStringList cells;
        for (const QString& f : rs->FieldNames()) cells << rs->Field(f).debugText();
        rows << cells.join(u'|');
    }
    return rows;
}

// Another copy of the program with the same data file open.
inline std::unique_ptr<qzdb::Database> otherCopy(const qztest::DataFolder& folder) {
    return qzdb::Database::Open(folder.dataFile(), qzdatafile::defaultPassword(), qzdatafile::openOptions());
}

}  // namespace taxpayer_test
