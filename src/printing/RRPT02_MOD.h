// RRPT02_MOD: prints the sworn monthly return form of one return on the printer, two copies
// on one letter sheet (document "DDJJ Mensual"). No result, no message of its own.
#pragma once

#include "platform/types/VbTypes.h"

namespace RRPT02_MOD {

void Execute(const Currency& IbCuit, const Integer& DJMAno, const Integer& DJMMes, const Integer& DJMSec);

}  // namespace RRPT02_MOD
