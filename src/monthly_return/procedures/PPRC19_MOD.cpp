/*
 * Writes the late-payment interest and the deposit total into a return header in one write.
 */
#include "monthly_return/procedures/PPRC19_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC19_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMInteres) {
    return monthly_return::writeHeader(
        {IbCuit, DJMAno, DJMMes, DJMSec}, [&](const monthly_return::HeaderRow& h) {
            return monthly_return::HeaderFields{
                {QStringLiteral("DJMInteres"), DJMInteres},
                {QStringLiteral("DJMDepTotal"), returncalc::depositWithInterest(h.DJMTotal, DJMInteres)},
            };
        });
}

}  // namespace PPRC19_MOD
