// PBORRABAN_MOD: deletes one bank collection (IBDJBANCA) by its full key. A line that is not there
// deletes nothing (never the next row). False when the deletion failed: the error has been
// shown and the row stays.
#pragma once

#include "platform/types/VbTypes.h"

namespace PBORRABAN_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Integer& DJBANNro);

}  // namespace PBORRABAN_MOD
