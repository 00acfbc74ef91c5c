#include "deductions/workspace/DeductionTotals.h"

#include "monthly_return/procedures/PACTTOTAL_MOD.h"

namespace deduction_totals {

bool writeTotalsThenBalance(const deduction_records::ReturnKey& key,
                            const std::function<monthly_return::HeaderFields()>& totals) {
    const bool written = qzproc::inOneTransaction([&] {
        const monthly_return::HeaderFields fields = totals();
        if (!monthly_return::writeHeader(key, [&](const monthly_return::HeaderRow&) { return fields; }))
            return false;
        Currency cuit = key.cuit, zero1, zero2, zero3;
        Integer year = key.year, month = key.month, sequence = key.sequence;
        return PACTTOTAL_MOD::Execute(cuit, year, month, sequence, zero1, zero2, zero3);
    });
    qzproc::finishProcedure({});
    return written;
}

}  // namespace deduction_totals
