// PCHEQUEAACT_MOD: is an activity used by a line of some monthly return (IBDJACT), in any
// year, month or sequence? Shows nothing; the activities tab refuses the delete on 1.
#pragma once

#include "platform/types/VbTypes.h"

namespace PCHEQUEAACT_MOD {

void Execute(Currency& IbCuit, Integer& IbActivNro, Integer& flag);

}  // namespace PCHEQUEAACT_MOD
