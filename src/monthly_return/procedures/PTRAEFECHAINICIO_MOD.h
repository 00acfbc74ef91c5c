// PTRAEFECHAINICIO_MOD: the taxpayer's start of activities, before which the retention and
// perception panels refuse certificate dates; left as passed when the taxpayer is missing.
#pragma once

#include "platform/types/VbTypes.h"

namespace PTRAEFECHAINICIO_MOD {

void Execute(Currency& IbCuit, Date& IbFecInicio);

}  // namespace PTRAEFECHAINICIO_MOD
