/*
 * Reads a header's payment date and presentation option together in one callback, the same pair
 * PPRC24_MOD stores in mode "G".
 */
#include "monthly_return/procedures/PPRC33_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC33_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Date& DJMFecPago,
             QString& DJMPOoP) {
    monthly_return::readHeader({IbCuit, DJMAno, DJMMes, DJMSec}, [&](const monthly_return::HeaderRow& h) {
        DJMFecPago = h.DJMFecPago;
        DJMPOoP = h.DJMPOoP;
    });
}

}  // namespace PPRC33_MOD
