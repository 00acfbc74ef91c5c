/*
 * Recomputes a header's deposit total from the balance and interest already stored in it; only the
 * key is passed in.
 */
#include "monthly_return/procedures/PPRC20_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC20_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec) {
    return monthly_return::writeHeader(
        {IbCuit, DJMAno, DJMMes, DJMSec}, [](const monthly_return::HeaderRow& h) {
            return monthly_return::HeaderFields{
                {QStringLiteral("DJMDepTotal"), returncalc::depositWithInterest(h.DJMTotal, h.DJMInteres)}};
        });
}

}  // namespace PPRC20_MOD
