// PACTUALIZAMINIMO_MOD: condenses an activity's special-unit lines into its IBACTIV row: the
// total of units and the two monthly special minimums (the sums of the lines' annual minimums
// divided by 12). Nulls count as 0. Only those three fields of the row are written.
// The minimums are always handed back, also when the activity row is missing. A total of
// units that does not fit the row's 16-bit field is refused by the engine and reported: the
// row keeps its values and the total output keeps the caller's value.
#pragma once

#include "runtime/ProcTable.h"

namespace PACTUALIZAMINIMO_MOD {

// The monthly minimum of an annual sum: through a double, as the original computed it, back
// to four decimals with an exact half going to the even one.
Currency MonthlyOf(const Currency& annualSum);

// The outcome of the write: written; 1051 "No se encontro el registro" when the activity row
// is missing (nothing shown); or the engine's number, already shown to the user.
qzproc::WriteOutcome Execute(Currency& IbCuit, Integer& IbActivNro, Integer& IbActivTotalUni,
                             Currency& IbActivMinAnual, Currency& IbActivMinAnual2013);

}  // namespace PACTUALIZAMINIMO_MOD
