/*
 * Copies the base of each line of activities 1 to 4 of a return into the matching out parameter,
 * chosen by activity number.
 */
#include "monthly_return/procedures/PPRC38_MOD.h"

#include "monthly_return/records/ReturnLine.h"

namespace PPRC38_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& base1,
             Currency& base2, Currency& base3, Currency& base4) {
    Currency* const bases[] = {&base1, &base2, &base3, &base4};
    const monthly_return::HeaderKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    qzproc::ProcTable lines;
    monthly_return::LineRow line;
    line.openOn(lines, qzproc::ReadOnly);
    for (line.seekReturn(lines, key); line.ofReturn(lines, key); lines.moveNext()) {
        // The range check keeps other activities from indexing past the four pointers; with
        // several lines of one activity, the last one read wins.
        if (line.IbActivNro >= 1 && line.IbActivNro <= 4) *bases[line.IbActivNro - 1] = line.DJAImp;
    }
    qzproc::finishProcedure({&lines});
}

}  // namespace PPRC38_MOD
