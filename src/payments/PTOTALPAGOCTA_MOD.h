// PTOTALPAGOCTA_MOD: the sum of a return's payments on account into its header's DJMPagACta
// (exact, 0 without payments), then the header's balance recomputed.
#pragma once

#include "platform/types/VbTypes.h"

namespace PTOTALPAGOCTA_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PTOTALPAGOCTA_MOD
