// PCONTROLACTIV_MOD: does a taxpayer have any activity? The flag is exactly 0 or 1: the
// callers (the sheet's save and closing, the return generation) test it for 0.
#pragma once

#include "platform/types/VbTypes.h"

namespace PCONTROLACTIV_MOD {

void Execute(Currency& IbCuit, Integer& flag);

}  // namespace PCONTROLACTIV_MOD
