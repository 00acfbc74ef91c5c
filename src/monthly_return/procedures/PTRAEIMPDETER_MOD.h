// PTRAEIMPDETER_MOD: the determined tax of a return for the relief-by-law form, as PPRC23N_MOD
// gives it; left as passed when the return is missing.
#pragma once

#include "platform/types/VbTypes.h"

namespace PTRAEIMPDETER_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMIDet);

}  // namespace PTRAEIMPDETER_MOD
