// PPRC03_MOD: stores the bases and the determined tax the new-return form worked out, and the
// balance and amount to deposit from that tax exactly as PACTTOTAL_MOD computes them.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC03_MOD {

// False when the write was refused (shown), the return gone included.
[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Currency& DJMExenta, Currency& DJMBImp, Currency& DJMIDet);

}  // namespace PPRC03_MOD
