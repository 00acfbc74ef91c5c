// PPRC23_MOD: the stored determined tax of a return, as it was before this call. A header created
// automatically for a deduction loader (DJMCP01 "X") whose tax is below the monthly minimum of
// the taxpayer and year is raised to it, and its balance recomputed (PPRC05N_MOD); a tax at or
// above the minimum is left alone. Read the new tax with PPRC23N_MOD. False when that write was
// refused (shown).
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC23_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Currency& DJMIDet);

}  // namespace PPRC23_MOD
