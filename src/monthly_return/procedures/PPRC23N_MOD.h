// PPRC23N_MOD: the stored determined tax of a return; left as passed when the return is missing.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC23N_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMIDet);

}  // namespace PPRC23N_MOD
