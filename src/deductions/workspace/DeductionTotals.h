// The shape of the three deduction-totals procedures, written once: the sums of a return's rows,
// the header update and the return's balance (monthly_return::rebalance: PACTTOTAL_MOD, and a
// saved return's interest and amount to deposit) in one write transaction, so the
// header cannot fall out of step with rows another copy changes meanwhile, and a caller's save
// that holds the row makes it one unit with its totals.
#pragma once

#include <functional>

#include "deductions/records/DeductionKinds.h"

namespace deduction_totals {

// `totals` gives the header fields to write, in their order, from the sums it reads. True when
// written or when the return has no header (nothing written, nothing shown); false when a
// write failed (shown), and the header keeps its former totals and balance.
[[nodiscard]] bool writeTotalsThenBalance(const deduction_records::ReturnKey& key,
                                          const std::function<monthly_return::HeaderFields()>& totals);

}  // namespace deduction_totals
