// PPRC22_MOD: stores the determined tax as given; the balance is not recomputed.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC22_MOD {

// False when the write was refused (shown), the return gone included.
[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Currency& DJMIDet);

}  // namespace PPRC22_MOD
