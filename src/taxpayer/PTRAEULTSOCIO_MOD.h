// PTRAEULTSOCIO_MOD: the number for a new partner of a taxpayer, its highest SocioNro + 1
// (1 when it has none). Gaps are not filled; a deleted last number is given again.
#pragma once

#include "platform/types/VbTypes.h"

namespace PTRAEULTSOCIO_MOD {

void Execute(Currency& IbCuit, Integer& SocioNro);

}  // namespace PTRAEULTSOCIO_MOD
