// PPRC35_MOD: stores the exempt base as given.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC35_MOD {

// False when the write was refused (shown), the return gone included.
[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Currency& DJMExenta);

}  // namespace PPRC35_MOD
