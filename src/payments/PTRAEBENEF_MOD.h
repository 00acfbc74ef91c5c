// PTRAEBENEF_MOD: the fiscal-credit regime in force for a year of origin (IBCREDFIS), 0 when
// none is. Of overlapping regimes the one with the highest number wins.
#pragma once

#include "platform/types/VbTypes.h"

namespace PTRAEBENEF_MOD {

void Execute(Integer& Year, Integer& IbCredFisNro);

}  // namespace PTRAEBENEF_MOD
