// The shape of the three deduction-totals procedures, written once: the sums of a return's rows
// and the header update in one write transaction (so the header cannot fall out of step with
// rows another copy changes meanwhile), then the return's balance (PACTTOTAL_MOD), whether or
// not the header exists or the update went through.
#pragma once

#include <functional>

#include "deductions/records/DeductionKinds.h"

namespace deduction_totals {

// `totals` gives the header fields to write, in their order, from the sums it reads. True when
// written or when the return has no header (nothing written, nothing shown); false when the
// update failed (shown), and the header keeps its former totals.
bool writeTotalsThenBalance(const deduction_records::ReturnKey& key,
                            const std::function<monthly_return::HeaderFields()>& totals);

}  // namespace deduction_totals
