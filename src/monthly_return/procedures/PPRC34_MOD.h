// PPRC34_MOD: resets the header of the sequence after the given one, as a new sequence starts:
// its balance becomes its determined tax, its interest and amount to deposit 0; the deduction
// totals stay. The caller's sequence is never changed; a next sequence not made yet is passed
// over. False only when the write failed (shown to the user), the header gone meanwhile included.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC34_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PPRC34_MOD
