/*
 * Writes and reads test rows through the database layer: addRow appends one row through a
 * recordset, setting only the named fields before Update, and everyRow flattens each table, in
 * rowid order, into one text line per row.
 */
#include "support/TableRows.h"

#include "platform/db/Recordset.h"

namespace qztest {

void addRow(qzdb::Database& db, const QString& table, const QList<QPair<QString, qzdb::Value>>& fields) {
    auto rs = db.OpenRecordset(table);
    rs->AddNew();
    for (const auto& [name, value] : fields) rs->SetField(name, value);
    rs->Update();
}

QStringList everyRow(qzdb::Database& db) {
    QStringList rows;
    for (const QString& table : db.TableNames()) {
        for (auto q = db.Select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
             !q->isEOF(); q->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < q->fieldCount(); ++i) fields << q->Field(i).debugText();
            rows << table + QStringLiteral(": ") + fields.join(QLatin1Char('|'));
        }
    }
    return rows;
}

}  // namespace qztest
