// PTOTALDESGRAV_MOD: recomputes the deduction-by-law total DJMDesg of a return's header and then
// its balance (DeductionTotals.h). False when the header update failed (shown).
#pragma once

#include "platform/types/VbTypes.h"

namespace PTOTALDESGRAV_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PTOTALDESGRAV_MOD
