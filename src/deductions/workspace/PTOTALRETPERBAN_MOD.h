// PTOTALRETPERBAN_MOD: recomputes the five deduction totals of a return's header (DJMReten,
// DJMPercep, DJMBanca, DJMDesg, and DJMSAnt over every previous-balance row, compensated or not)
// and then its balance (DeductionTotals.h). False when the header update failed (shown).
#pragma once

#include "platform/types/VbTypes.h"

namespace PTOTALRETPERBAN_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PTOTALRETPERBAN_MOD
