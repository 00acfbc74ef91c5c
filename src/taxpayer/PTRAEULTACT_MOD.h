// PTRAEULTACT_MOD: the number for a new activity of a taxpayer, its highest IbActivNro + 1
// (1 when it has none). Gaps are not filled; a deleted last number is given again.
#pragma once

#include "platform/types/VbTypes.h"

namespace PTRAEULTACT_MOD {

void Execute(Currency& IbCuit, Integer& IbActivNro);

}  // namespace PTRAEULTACT_MOD
