// PBORRARET_MOD: deletes one retention (IBDJRETEN) by its full key. A line that is not there
// deletes nothing (never the next row). False when the deletion failed: the error has been
// shown and the row stays.
#pragma once

#include "platform/types/VbTypes.h"

namespace PBORRARET_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Integer& DJRETNro);

}  // namespace PBORRARET_MOD
