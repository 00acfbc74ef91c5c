// PPRC17_MOD: the status of an activity in a period as the screens show it: "S" subject to
// tax, "E" exempt, "N" not in the period. A missing activity leaves the result as passed.
// Note the parameter order: the period comes before the activity number.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC17_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& IbActivNro, QString& result);

}  // namespace PPRC17_MOD
