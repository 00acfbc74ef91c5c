// The rows a return's key leads: its header, its lines, and the deduction and payment rows of
// other subsystems, all keyed by (CUIT, year, month, sequence) first. Deleting them is written
// once here for every table.
//
// Invariant: only rows whose four leading key parts equal the return's key are deleted; each
// is locked first (waiting for another copy) and checked again after a wait.
#pragma once

#include <QString>

#include "monthly_return/records/ReturnHeader.h"

namespace monthly_return {

// Deletes every row of `table` (on its key index `index`) that belongs to the return. True when
// all were deleted or there were none; false when a deletion failed (already shown), and the
// walk stops there. Run it inside a transaction so that a failure undoes it whole.
[[nodiscard]] bool deleteRowsOfReturn(const QString& table, const QString& index, const HeaderKey& key);

}  // namespace monthly_return
