// PPRC11_MOD: stores the payment or presentation date of a return.
// False when a write failed or the return is gone ("No se encontro el registro"), each shown.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC11_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Date& DJMFecPago);

}  // namespace PPRC11_MOD
