// PPRC38_MOD: saves the bases of the lines of activities 1 to 4 of a return into four amounts the
// caller keeps, before the activity-line form may change them. An activity without a line leaves
// its amount as passed; lines of other activities are not saved.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC38_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& base1,
             Currency& base2, Currency& base3, Currency& base4);

}  // namespace PPRC38_MOD
