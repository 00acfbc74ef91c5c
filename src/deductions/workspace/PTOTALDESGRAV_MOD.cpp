/*
 * Writes the return's deduction-by-law header total as the sum of its DeductionByLaw rows, then
 * lets writeTotalsThenBalance recompute the balance; false when that header write fails.
 */
#include "deductions/workspace/PTOTALDESGRAV_MOD.h"

#include "deductions/workspace/DeductionTotals.h"

namespace PTOTALDESGRAV_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec) {
    using namespace deduction_records;
    const ReturnKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    return deduction_totals::writeTotalsThenBalance(key, [&] {
        const Kind kind = Kind::DeductionByLaw;
        return monthly_return::HeaderFields{{describe(kind).headerTotal, sumOfReturn(kind, key)}};
    });
}

}  // namespace PTOTALDESGRAV_MOD
