// PTOTALSALDO_MOD: recomputes the previous-balance total of a return's header: DJMSAnt over the
// rows whose IbSaldoCompensa is 0 and DJMSAntCompe from the return's last row (0 without rows),
// then the balance (DeductionTotals.h). False when the header update failed (shown).
#pragma once

#include "platform/types/VbTypes.h"

namespace PTOTALSALDO_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PTOTALSALDO_MOD
