// PPRC04_MOD: deletes one return, its lines and then its header, in one transaction: a return
// is gone whole or, when a deletion fails (shown), left whole. Lines without a header and a
// header without lines go all the same; a return that is not there is no error. The return's
// deductions are left to PBORRATODORETPERBAN_MOD: a return is deleted with them through
// deleteReturnWithDeductions (ReturnDeletion.h). Returns false when a deletion failed.
#pragma once

#include "platform/types/VbTypes.h"

namespace PPRC04_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PPRC04_MOD
