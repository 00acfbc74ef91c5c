// PPRC37_MOD: classifies a taxpayer's activities for a year: 0 no activity, 2 some activity not
// exempt in the year, else the number of activities, all exempt (two exempt activities give 2 as
// well; the new-return form computes the minimum for any result above 1). Only the years of an
// exemption count; every activity counts whatever its dates.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC37_MOD {

void Execute(Currency& IbCuit, Integer& year, Integer& result);

}  // namespace PPRC37_MOD
