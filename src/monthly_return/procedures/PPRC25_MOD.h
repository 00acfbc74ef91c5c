// PPRC25_MOD: marks a return whose determined tax was typed by hand (DJMModifica "M").
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC25_MOD {

// False when the write was refused (shown), the return gone included.
[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PPRC25_MOD
