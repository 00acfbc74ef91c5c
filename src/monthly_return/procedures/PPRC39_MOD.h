// PPRC39_MOD: puts the bases PPRC38_MOD saved back into the lines of activities 1 to 4 of a return
// and recomputes their tax at the rate each line holds now, as the line form does (a negative base
// owes no tax). Each line is written in a transaction of its own; lines of other activities keep
// what the line form last wrote. False when a line's write was refused (shown): the lines after
// it keep what they hold.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC39_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Currency& base1, Currency& base2, Currency& base3, Currency& base4);

}  // namespace PPRC39_MOD
