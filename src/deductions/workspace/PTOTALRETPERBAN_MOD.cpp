/*
 * Sums each of the five deduction kinds over the return's rows and writes all five header totals
 * in one call to writeTotalsThenBalance, which then recomputes the balance.
 */
#include "deductions/workspace/PTOTALRETPERBAN_MOD.h"

#include "deductions/workspace/DeductionTotals.h"

namespace PTOTALRETPERBAN_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec) {
    using namespace deduction_records;
    const ReturnKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    return deduction_totals::writeTotalsThenBalance(key, [&] {
        monthly_return::HeaderFields fields;
        for (Kind kind : {Kind::Retention, Kind::Perception, Kind::BankCollection, Kind::DeductionByLaw,
                          Kind::PreviousBalance})
            fields.append({describe(kind).headerTotal, sumOfReturn(kind, key)});
        return fields;
    });
}

}  // namespace PTOTALRETPERBAN_MOD
