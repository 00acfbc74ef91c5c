/*
 * Deletes every row that carries a return's key, for any table indexed by it first. It binds only
 * the four key columns, walks from the return's first row, and removes rows one by one while they
 * still carry the key.
 */
#include "monthly_return/records/ReturnRows.h"

#include "runtime/Globals.h"

namespace monthly_return {

namespace {

// Only the key parts are needed to recognise a row, whatever other columns the table has.
struct ReturnKeyRow {
    Currency IbCuit;
    Integer DJMAno = 0, DJMMes = 0, DJMSec = 0;

    bool is(const qzproc::ProcTable& table, const HeaderKey& key) const {
        return !table.atEnd() && IbCuit == key.cuit && DJMAno == key.year && DJMMes == key.month &&
               DJMSec == key.sequence;
    }
};

}  // namespace

bool deleteRowsOfReturn(const QString& table, const QString& index, const HeaderKey& key) {
    qzproc::ProcTable rows;
    ReturnKeyRow row;
    rows.bind(QStringLiteral("IbCuit"), &row.IbCuit);
    rows.bind(QStringLiteral("DJMAno"), &row.DJMAno);
    rows.bind(QStringLiteral("DJMMes"), &row.DJMMes);
    rows.bind(QStringLiteral("DJMSec"), &row.DJMSec);
    rows.open(*Qz_db, table, index, qzproc::ForWriting);
    // The walk ends at the first row of another return, or at the end of the table.
    for (rows.seekFrom({key.cuit, key.year, key.month, key.sequence}); row.is(rows, key); rows.moveNext()) {
        // remove checks the key again through the predicate. The first failed removal stops the
        // walk and returns false.
        if (!rows.remove([&] { return row.is(rows, key); }).written) return false;
    }
    return true;
}

}  // namespace monthly_return
