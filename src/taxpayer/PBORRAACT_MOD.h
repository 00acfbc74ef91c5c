// PBORRAACT_MOD: deletes the one activity row with exactly that key. A missing number deletes
// nothing (not the next row of the CUIT that the seek reaches); a row held by another copy is
// waited for, and deleted only when its key still matches afterwards. Its unit lines and
// return lines are the caller's business.
#pragma once

#include "runtime/ProcTable.h"

namespace PBORRAACT_MOD {

// Not written only when the row was there and could not be deleted (the user has been told);
// a missing row is no failure.
qzproc::WriteOutcome Execute(Currency& IbCuit, Integer& IbActivNro);

}  // namespace PBORRAACT_MOD
