// PBORRAPER_MOD: deletes one perception (IBDJPERCEP) by its full key. A line that is not there
// deletes nothing (never the next row). False when the deletion failed: the error has been
// shown and the row stays.
#pragma once

#include "platform/types/VbTypes.h"

namespace PBORRAPER_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Integer& DJPERNro);

}  // namespace PBORRAPER_MOD
