// PACTVENCIM_MOD: replaces the contents of FECVENCI with the due dates staged in FECAUX.
//
// Invariant: FECVENCI holds either every row it had before or exactly the converted staging
// rows, never a mix. The staged rows are checked before anything changes, and the old rows
// are deleted and the new ones written in ONE transaction, so a failure, or the program being
// stopped half way, leaves the old table.
#pragma once

#include "platform/types/VbTypes.h"

namespace PACTVENCIM_MOD {

// Reports to the user by messages only.
void Execute();

// A staging row converted to the due-date row it becomes.
struct DueDateRow {
    Integer FecCat = 0;
    Integer FecDig = 0;
    Integer FecPAno = 0;
    Integer FecPMes = 0;
    Date FecVen;
};
// The period yyyymm splits into year and month; the due date yyyymmdd becomes a date, the
// empty date when it is none.
DueDateRow convertStagedRow(Integer category, Integer digit, Long period, Long dueDate);

}  // namespace PACTVENCIM_MOD
