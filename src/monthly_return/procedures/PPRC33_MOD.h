// PPRC33_MOD: the payment date and the presentation option of a return; both left as passed
// when the return is missing.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC33_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Date& DJMFecPago,
             QString& DJMPOoP);

}  // namespace PPRC33_MOD
