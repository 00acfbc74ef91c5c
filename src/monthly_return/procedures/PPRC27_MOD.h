// PPRC27_MOD: the next free sequence of a period, for a new rectification: the highest
// sequence + 1, or 0 when the period has no return. Always written; the sequence passed is
// not used.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC27_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& nextSequence);

}  // namespace PPRC27_MOD
