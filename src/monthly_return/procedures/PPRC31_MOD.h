// PPRC31_MOD: stores the presented mark of a return as given (the lists pass "P" and "N").
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC31_MOD {

// False when the write was refused (shown), the return gone included.
[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           QString& DJMMarc1);

}  // namespace PPRC31_MOD
