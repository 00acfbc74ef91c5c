/*
 * Answers "S" or "N" for the exact header key, always overwriting result; unlike PPRC02_MOD's "
 * S", it has no leading space.
 */
#include "monthly_return/procedures/PPRC12_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC12_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& result) {
    result = monthly_return::headerExists({IbCuit, DJMAno, DJMMes, DJMSec}) ? QStringLiteral("S")
                                                                            : QStringLiteral("N");
    qzproc::finishProcedure({});
}

}  // namespace PPRC12_MOD
