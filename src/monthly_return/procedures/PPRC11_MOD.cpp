/*
 * Overwrites only DJMFecPago; the option and interest are left as they are, and rebalance later
 * uses this date as the payment date.
 */
#include "monthly_return/procedures/PPRC11_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC11_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Date& DJMFecPago) {
    return monthly_return::writeHeader(
        {IbCuit, DJMAno, DJMMes, DJMSec}, [&](const monthly_return::HeaderRow&) {
            return monthly_return::HeaderFields{{QStringLiteral("DJMFecPago"), DJMFecPago}};
        });
}

}  // namespace PPRC11_MOD
