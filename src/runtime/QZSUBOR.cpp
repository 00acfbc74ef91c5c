#include "runtime/QZSUBOR.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/grid/DataGrid.h"
#include "runtime/qz_stdfu_mod_tempdb.h"

namespace {

// Switches the grid's redraw off for the length of a sort, and back on whatever happens.
class RedrawOff {
public:
    explicit RedrawOff(qzgrid::DataGrid* grid) : grid_(grid) {
        if (grid_) grid_->setRedraw(false);
    }
    ~RedrawOff() {
        if (grid_) grid_->setRedraw(true);
    }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    qzgrid::DataGrid* grid_;
};

}  // namespace

void QZSUBOR::SubControl(qzgrid::DataGrid& grid) {
    grid_ = &grid;
    indexMade_ = QVector<bool>(grid.ColumnCount() + 1, false);
    descendingNext_ = QVector<bool>(grid.ColumnCount() + 1, false);
}

void QZSUBOR::ensureColumn(int column) {
    if (column >= indexMade_.size()) {
        indexMade_.resize(column + 1);
        descendingNext_.resize(column + 1);
    }
}

Integer QZSUBOR::Reorder(std::unique_ptr<qzdb::Recordset>& SubTable, Integer& ColIndex,
                         std::optional<Integer> Sord) {
    const int column = ColIndex;
    if (column < 0 || !SubTable || !base_) return 0;
    ensureColumn(column);
    if (Sord) {
        if (*Sord == 0)
            descendingNext_[column] = false;
        else if (*Sord == 1)
            descendingNext_[column] = true;
    }
    if (SubTable->RecordCount() == 0) return 0;

    const QStringList fields = SubTable->FieldNames();
    if (column + 1 >= fields.size())
        throw qzdb::DbError::fromNumber(qzdb::err::ItemNotFound, QString::number(column + 1));
    const QString field = fields.at(column + 1);
    if (SubTable->FieldDefOf(field).type == qzdb::FieldType::Memo) return 0;

    RedrawOff redrawOff(grid_);

    if (!indexMade_[column]) {
        // Made once per table and kept: later clicks on the column reuse it.
        if (!base_->IndexExists(tableName_, field)) {
            SubTable->Close();
            SubTable.reset();
            qzdb::IndexDef index;
            index.name = field;
            index.fields.append(qzdb::IndexField{field, false});
            base_->CreateIndex(tableName_, index);
            SubTable = base_->OpenRecordset(tableName_, qzdb::dbEditable);
        }
        indexMade_[column] = true;
    }

    qzdb::Recordset& rs = *SubTable;
    rs.SetIndex(field);
    const bool descending = descendingNext_[column];

    // The rows in the new order first, then the renumbering: walking the index while writing
    // would make the recordset read its page again after every row.
    QVector<qzdb::Bookmark> order;
    order.reserve(static_cast<int>(rs.RecordCount()));
    if (descending) {
        for (rs.MoveLast(); !rs.isBOF(); rs.MovePrevious()) order.append(rs.GetBookmark());
    } else {
        for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) order.append(rs.GetBookmark());
    }

    // One transaction: the numbering is rewritten whole or not at all.
    qzdb::Transaction tx(*base_);
    try {
        Long line = 0;
        for (const qzdb::Bookmark& row : order) {
            rs.SetBookmark(row);
            rs.Edit();
            rs.SetField(qz_stdfu_mod::LineField, qzdb::Value(line++));
            rs.Update();
        }
    } catch (...) {
        try {
            rs.CancelUpdate();
        } catch (...) {
            // The first error is the one the caller must see.
        }
        throw;
    }
    tx.commit();
    descendingNext_[column] = !descending;

    rs.SetIndex(qz_stdfu_mod::LineIndex);
    rs.MoveFirst();
    return 0;
}
