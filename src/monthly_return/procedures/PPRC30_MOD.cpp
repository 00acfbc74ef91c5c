/*
 * Answers "S" when the given sequence equals the highest stored for its period; with no returns,
 * sequence 0 matches.
 */
#include "monthly_return/procedures/PPRC30_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC30_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& result) {
    const Integer highest = monthly_return::highestSequence(IbCuit, DJMAno, DJMMes).value_or(0);
    result = DJMSec == highest ? QStringLiteral("S") : QStringLiteral("N");
    qzproc::finishProcedure({});
}

}  // namespace PPRC30_MOD
