// PPRC05N_MOD: stores a determined tax and the balance from it, the previous balance left out
// when it is compensated; the amount to deposit becomes 0. The minimum of automatic returns is
// imposed through it.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC05N_MOD {

// False when the write was refused (shown), the return gone included.
[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Currency& DJMIDet);

}  // namespace PPRC05N_MOD
