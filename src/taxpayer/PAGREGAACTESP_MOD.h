// PAGREGAACTESP_MOD: the special-unit lines of an activity. Mode 0 adds one line per MINESP
// category of the activity code, numbered 1, 2, ... in ascending MinNro, with only the key and
// the category set (quantity and amounts stay Null until the unit form saves the line); a
// number already in use is skipped silently but still used up, so running it again adds
// nothing. Any other mode deletes every line of the activity. Each line is written on its
// own, so it works inside a caller's transaction.
#pragma once

#include "runtime/ProcTable.h"

namespace PAGREGAACTESP_MOD {

// The status of the last line added: 1 / "Ya existe el registro" after a duplicate, else 0.
const qzproc::ProcStatus& status();
// Whether the last run failed to add or remove a line (the user has been told): a caller
// that runs it inside its own transaction undoes that transaction then.
bool lastRunFailed();

void Execute(Currency& IbCuit, Integer& IbActivNro, Long& ActCod, Integer& mode);

}  // namespace PAGREGAACTESP_MOD
