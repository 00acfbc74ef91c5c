/*
 * Gives the next free sequence of a period from the highest stored one; the fourth parameter is
 * unnamed and ignored.
 */
#include "monthly_return/procedures/PPRC27_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC27_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer&, Integer& nextSequence) {
    const std::optional<Integer> highest = monthly_return::highestSequence(IbCuit, DJMAno, DJMMes);
    nextSequence = highest ? Integer(*highest + 1) : Integer(0);
    qzproc::finishProcedure({});
}

}  // namespace PPRC27_MOD
