// PTOTALPAGOCTA_MOD: the sum of a return's payments on account into its header's DJMPagACta
// (exact, 0 without payments), then the header's balance recomputed.
// The sum is read inside the header's write transaction. False when a write was refused (shown).
#pragma once

#include "platform/types/VbTypes.h"

namespace PTOTALPAGOCTA_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PTOTALPAGOCTA_MOD
