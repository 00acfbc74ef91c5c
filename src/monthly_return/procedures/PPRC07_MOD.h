// PPRC07_MOD: the monthly minimum by special units of a taxpayer for a return year: the
// minimum of the highest-numbered activity that has units, as stored (0 included). Without such
// an activity the minimum is left as passed.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC07_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Currency& minimum);

}  // namespace PPRC07_MOD
