// PPRC29_MOD: a new rectification takes the amounts of the sequence before it: the header's
// exempt and taxable bases, determined tax and balance (0 when that header is missing), and
// each line's base, rate, tax and units where the new sequence has the line of the same activity
// and line number. A line without a partner on either side keeps what it has; nothing happens
// for sequence 0 or below.
//
// The copy is one unit: a failed write is shown and undoes the whole copy (and, inside the
// creation of the rectification, the rectification), so a rectification never silently lacks
// the bases of the sequence before it. Returns false then.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC29_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PPRC29_MOD
