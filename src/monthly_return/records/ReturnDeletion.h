// The one way a return is deleted: its lines and header (PPRC04_MOD) and then its deductions
// and payments on account (PBORRATODORETPERBAN_MOD), in one transaction, so that a return
// disappears with its deductions or, when a deletion fails (shown), not at all. Every caller
// that deletes a return goes through here. The month's fiscal-credit uses stay: they belong
// to the taxpayer's month, not to the return.
#pragma once

#include "monthly_return/records/ReturnHeader.h"

namespace monthly_return {

// True when the return is gone (or was not there); false when nothing was deleted.
[[nodiscard]] bool deleteReturnWithDeductions(const HeaderKey& key);

}  // namespace monthly_return
