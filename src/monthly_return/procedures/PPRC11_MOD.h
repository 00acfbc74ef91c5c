// PPRC11_MOD: stores the payment or presentation date of a return.
// False only when a write failed (shown to the user); a missing return is not a failure here.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC11_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Date& DJMFecPago);

}  // namespace PPRC11_MOD
