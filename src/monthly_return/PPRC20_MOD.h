// PPRC20_MOD: the amount to deposit from the stored balance and interest.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC20_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PPRC20_MOD
