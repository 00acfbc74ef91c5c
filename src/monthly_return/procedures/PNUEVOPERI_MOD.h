// PNUEVOPERI_MOD: whether a period has a return of any sequence: 1 or 0, always written.
#pragma once

#include "platform/types/VbTypes.h"

namespace PNUEVOPERI_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& flag);

}  // namespace PNUEVOPERI_MOD
