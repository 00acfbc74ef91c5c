// PPAGOACTATRAE_MOD: the line number of a new payment of a return: its highest line plus 1,
// 1 for a return without payments. A number freed in the middle is not reused.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPAGOACTATRAE_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& IbPagaCueNro);

}  // namespace PPAGOACTATRAE_MOD
