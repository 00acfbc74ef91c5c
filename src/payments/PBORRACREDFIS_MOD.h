// PBORRACREDFIS_MOD: deletes the use of a grant (CUIT, year of origin) in one month, waiting
// for another copy's lock; a use that does not exist is passed over. The grant's used amount
// and the return totals are left to the caller. False when the deletion failed (shown).
#pragma once

#include "platform/types/VbTypes.h"

namespace PBORRACREDFIS_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& IbBenefAno, Integer& IbBenefMes);

}  // namespace PBORRACREDFIS_MOD
