/*
 * Deletes the lines in IBDJACT, then the header in IBDJMAE, inside one transaction. Because of the
 * &&, a failed line deletion stops the header deletion from running.
 */
#include "monthly_return/procedures/PPRC04_MOD.h"

#include "monthly_return/records/ReturnRows.h"

namespace PPRC04_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec) {
    const monthly_return::HeaderKey key{IbCuit, DJMAno, DJMMes, DJMSec};
    const bool deleted = qzproc::inOneTransaction([&] {
        return monthly_return::deleteRowsOfReturn(QStringLiteral("IBDJACT"), QStringLiteral("IIBDJACT"),
                                                  key) &&
               monthly_return::deleteRowsOfReturn(QStringLiteral("IBDJMAE"), QStringLiteral("IIBDJMAE"), key);
    });
    qzproc::finishProcedure({});
    return deleted;
}

}  // namespace PPRC04_MOD
