/*
 * Writes the two bases and a balance recomputed from the header's stored DJMIDet, not from the
 * unused argument, so a determined tax not yet stored has no effect on the balance.
 */
#include "monthly_return/procedures/PPRC10_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC10_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMExenta,
             Currency& DJMBImp, Currency& unused) {
    return monthly_return::writeHeader(
        {IbCuit, DJMAno, DJMMes, DJMSec}, [&](const monthly_return::HeaderRow& h) {
            return monthly_return::HeaderFields{
                {QStringLiteral("DJMExenta"), DJMExenta},
                {QStringLiteral("DJMBImp"), DJMBImp},
                {QStringLiteral("DJMTotal"),
                 returncalc::balanceHonouringCompensation(h.DJMIDet, h.deductions(), h.DJMSAntCompe)},
            };
        });
}

}  // namespace PPRC10_MOD
