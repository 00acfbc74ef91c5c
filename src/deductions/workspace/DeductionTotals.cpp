/*
 * Runs the caller's totals, the header write and the rebalance in one transaction, stopping at the
 * first step that fails, then calls finishProcedure whether or not it committed.
 */
#include "deductions/workspace/DeductionTotals.h"

#include "monthly_return/procedures/AmountToDeposit.h"

namespace deduction_totals {

bool writeTotalsThenBalance(const deduction_records::ReturnKey& key,
                            const std::function<monthly_return::HeaderFields()>& totals) {
    const bool written = qzproc::inOneTransaction([&] {
        const monthly_return::HeaderFields fields = totals();
        if (!monthly_return::writeHeader(key, [&](const monthly_return::HeaderRow&) { return fields; }))
            return false;
        return monthly_return::rebalance(key);
    });
    qzproc::finishProcedure({});
    return written;
}

}  // namespace deduction_totals
