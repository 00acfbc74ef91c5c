// PPRC19_MOD: stores the interest for late payment and the amount to deposit, the stored balance
// plus that interest whatever the balance's sign.
// False when a write failed or the return is gone ("No se encontro el registro"), each shown.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC19_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Currency& DJMInteres);

}  // namespace PPRC19_MOD
