// QZSUBOR: sorts a grid's scratch table by a clicked column without reading the data file
// again. The grid always reads its table in "QZ SF LINE" order, so sorting is renumbering
// that field in the order of an index on the column's field.
//
// Invariant: after Reorder the lines are 0..n-1 in the new order (one transaction, so a
// failure part-way leaves the old numbering), "QZ KEY" is the recordset's index again and
// the grid's redraw is back on. Each column's index is made once and reused.
#pragma once

#include <QString>
#include <QVector>
#include <memory>
#include <optional>

#include "platform/types/VbTypes.h"

namespace qzdb {
class Database;
class Recordset;
}  // namespace qzdb
namespace qzgrid {
class DataGrid;
}

class QZSUBOR {
public:
    // The grid; sizes both per-column flag sets to its column count, all false.
    void SubControl(qzgrid::DataGrid& grid);
    qzgrid::DataGrid* SubControl() const { return grid_; }
    void SubBase(qzdb::Database& db) { base_ = &db; }
    qzdb::Database* SubBase() const { return base_; }
    void SubTName(const QString& name) { tableName_ = name; }
    QString SubTName() const { return tableName_; }

    // Sorts by grid column ColIndex (scratch field ColIndex + 1). Without Sord, clicks on one
    // column alternate ascending (first), descending, ...; Sord 0 forces ascending, 1
    // descending. SubTable is the panel's open recordset on the table and may be replaced by
    // a new one. Empty tables and memo columns are left as they are. Database errors are
    // raised to the caller. Returns 0.
    Integer Reorder(std::unique_ptr<qzdb::Recordset>& SubTable, Integer& ColIndex,
                    std::optional<Integer> Sord = std::nullopt);

private:
    void ensureColumn(int column);

    qzgrid::DataGrid* grid_ = nullptr;
    qzdb::Database* base_ = nullptr;
    QString tableName_;
    QVector<bool> indexMade_;
    QVector<bool> descendingNext_;
};
