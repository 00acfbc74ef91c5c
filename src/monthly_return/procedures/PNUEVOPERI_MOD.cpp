/*
 * Looks up the period's highest sequence and reports only whether one exists.
 */
#include "monthly_return/procedures/PNUEVOPERI_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PNUEVOPERI_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& flag) {
    flag = monthly_return::highestSequence(IbCuit, DJMAno, DJMMes) ? 1 : 0;
    qzproc::finishProcedure({});
}

}  // namespace PNUEVOPERI_MOD
