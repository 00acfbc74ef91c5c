// PCARGABAN_MOD: the line number the next bank collection of a return gets, after making sure the period
// has a return (sequence 0 created when it has none under any sequence). False when the return
// has no line number left (see DeductionWrites.h).
#pragma once

#include "platform/types/VbTypes.h"

namespace PCARGABAN_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Integer& DJBANNro);

}  // namespace PCARGABAN_MOD
