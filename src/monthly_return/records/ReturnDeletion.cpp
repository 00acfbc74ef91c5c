/*
 * Deletes a return and its deductions in one transaction: PBORRATODORETPERBAN_MOD runs only after
 * PPRC04_MOD succeeds, and false from either makes the call false.
 */
#include "monthly_return/records/ReturnDeletion.h"

#include "deductions/workspace/PBORRATODORETPERBAN_MOD.h"
#include "monthly_return/procedures/PPRC04_MOD.h"

namespace monthly_return {

bool deleteReturnWithDeductions(const HeaderKey& key) {
    Currency cuit = key.cuit;
    Integer year = key.year, month = key.month, sequence = key.sequence;
    return qzproc::inOneTransaction([&] {
        return PPRC04_MOD::Execute(cuit, year, month, sequence) &&
               PBORRATODORETPERBAN_MOD::Execute(cuit, year, month, sequence);
    });
}

}  // namespace monthly_return
