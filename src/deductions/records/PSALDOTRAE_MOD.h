// PSALDOTRAE_MOD: prepares a new previous balance of a return: makes sure the period has a
// return, proposes the next IbSaldoNro, and tells whether the return already has a balance row
// and whether the taxpayer has more than one return (any period, any sequence). Flags 1 or 0.
// False when the return has no line number left (see DeductionWrites.h).
#pragma once

#include "platform/types/VbTypes.h"

namespace PSALDOTRAE_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& IbSaldoNro,
             Integer& severalReturns, Integer& hasBalance);

}  // namespace PSALDOTRAE_MOD
