// PPRC05_MOD: stores the balance the return form worked out, as given; nothing is recomputed.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC05_MOD {

// False when the write was refused (shown), the return gone included.
[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Currency& DJMTotal);

}  // namespace PPRC05_MOD
