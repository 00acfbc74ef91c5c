// PPRC06_MOD: the monthly minimum by number of employees of a taxpayer for a return year.
// A taxpayer whose only activity is taxed by units gets 0 (its minimum comes from PPRC07_MOD);
// otherwise a missing taxpayer or a negative number of employees leaves the minimum as passed.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC06_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Currency& minimum);

}  // namespace PPRC06_MOD
