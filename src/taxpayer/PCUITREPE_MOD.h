// PCUITREPE_MOD: is a CUIT already a taxpayer? Shows nothing; the caller does.
#pragma once

#include "platform/types/VbTypes.h"

namespace PCUITREPE_MOD {

// flag 1 when IBMAE holds a row with exactly that CUIT, else 0.
void Execute(Currency& IbCuit, Integer& flag);

}  // namespace PCUITREPE_MOD
