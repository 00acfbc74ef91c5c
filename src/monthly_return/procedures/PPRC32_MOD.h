// PPRC32_MOD: the stored taxable base of a return; left as passed when the return is missing.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC32_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMBImp);

}  // namespace PPRC32_MOD
