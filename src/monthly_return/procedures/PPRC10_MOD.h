// PPRC10_MOD: stores the exempt and taxable bases of a return and its balance from the stored
// determined tax, the previous balance left out when it is compensated. The amount to deposit
// stays as it is. The last amount is not used (the modify form passes its determined tax).
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC10_MOD {

// False when the write was refused (shown), the return gone included.
[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Currency& DJMExenta, Currency& DJMBImp, Currency& unused);

}  // namespace PPRC10_MOD
