// PPRC20_MOD: the amount to deposit from the stored balance and interest.
// False only when a write failed (shown to the user); a missing return is not a failure here.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC20_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PPRC20_MOD
