// PBORRATODORETPERBAN_MOD: deletes every deduction and payment-on-account row of one return:
// retentions, perceptions, bank collections, previous balances, deductions by law and payments
// on account, in that order, in one transaction (inside the caller's when there is one). Rows
// of other sequences and periods, the header and lines (PPRC04_MOD) and the month's fiscal-credit
// uses stay. A return without such rows is left as it is. Returns false when a deletion failed
// (shown); nothing is deleted then.
#pragma once

#include "platform/types/VbTypes.h"

namespace PBORRATODORETPERBAN_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PBORRATODORETPERBAN_MOD
