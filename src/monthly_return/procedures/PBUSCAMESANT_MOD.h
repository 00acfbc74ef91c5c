// PBUSCAMESANT_MOD: proposes the previous balance of a return: the balance in the taxpayer's
// favour of the last sequence of the month before whose balance is negative, as a positive
// amount (0 when none is), even when a later sequence of that month is positive; the user
// confirms it. The notice is 1 when the month before has returns, 2 when it has none. The
// previous month's year and month are always written; the return's sequence is not read and
// the sequence of origin is never written.
#pragma once

#include "platform/types/VbTypes.h"

namespace PBUSCAMESANT_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& originYear,
             Integer& originMonth, Integer& originSequence, Currency& amount, Integer& Avisa);

}  // namespace PBUSCAMESANT_MOD
