// PLOCALTRAE_MOD: the code for a new locality, the highest code in use plus 1.
#pragma once

#include "platform/types/VbTypes.h"

namespace PLOCALTRAE_MOD {

// LocCod becomes the highest locality code plus 1; on an empty table, the value passed plus 1.
void Execute(Integer& LocCod);

}  // namespace PLOCALTRAE_MOD
