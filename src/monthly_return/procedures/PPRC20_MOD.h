// PPRC20_MOD: the amount to deposit from the stored balance and interest.
// False when a write failed or the return is gone ("No se encontro el registro"), each shown.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC20_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PPRC20_MOD
