// PPRC11_MOD: stores the payment or presentation date of a return.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC11_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Date& DJMFecPago);

}  // namespace PPRC11_MOD
