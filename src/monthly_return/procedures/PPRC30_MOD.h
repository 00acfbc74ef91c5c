// PPRC30_MOD: whether a sequence is the last of its period, the only one the lists let the
// user modify or delete: "S" or "N", always written. A period without returns counts as
// having 0 as its last sequence.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC30_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& result);

}  // namespace PPRC30_MOD
