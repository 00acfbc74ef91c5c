// PPRC19_MOD: stores the interest for late payment and the amount to deposit, the stored balance
// plus that interest whatever the balance's sign.
// False only when a write failed (shown to the user); a missing return is not a failure here.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC19_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMInteres);

}  // namespace PPRC19_MOD
