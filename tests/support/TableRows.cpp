#include "support/TableRows.h"

#include "platform/db/Recordset.h"

namespace qztest {

void addRow(qzdb::Database& db, const QString& table, const QList<QPair<QString, qzdb::Value>>& fields) {
    auto rs = db.OpenRecordset(table);
    rs->AddNew();
    for (const auto& [name, value] : fields) rs->SetField(name, value);
    rs->Update();
}

}  // namespace qztest
