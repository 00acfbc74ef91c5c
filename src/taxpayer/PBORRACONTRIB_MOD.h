// PBORRACONTRIB_MOD: deletes a taxpayer with everything kept under its CUIT: the deductions,
// partners, balances, payments on account, returns and their lines, bank accounts, fiscal
// credit grants and their monthly uses, special-unit lines, activities, and last the master row.
//
// Invariants:
// - Only rows whose IbCuit equals the CUIT are touched; each table is walked from a seek on
//   the CUIT alone and the walk ends at the first row of another CUIT.
// - All of it is one transaction: a failure anywhere (shown once) or a lock the user declines
//   to wait for leaves every row as it was, so a taxpayer is never left half deleted.
// - The import work tables and the submission-file lines are not touched.
#pragma once

#include <functional>

#include "platform/types/VbTypes.h"

namespace PBORRACONTRIB_MOD {

// The CUIT is not changed. True when the taxpayer's rows are gone (or there were none);
// false when nothing was deleted.
[[nodiscard]] bool Execute(Currency& IbCuit);

// Test seam: called inside the transaction after each table is emptied, with its step
// (1..15). Empty by default.
void setAfterStepHook(std::function<void(int step)> hook);

}  // namespace PBORRACONTRIB_MOD
