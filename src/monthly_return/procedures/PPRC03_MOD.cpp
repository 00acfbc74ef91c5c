/*
 * Writes the two bases and the determined tax in a single header write, together with a balance
 * and deposit computed from the new tax rather than from the stored DJMIDet.
 */
#include "monthly_return/procedures/PPRC03_MOD.h"

#include "monthly_return/procedures/PACTTOTAL_MOD.h"

namespace PPRC03_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMExenta,
             Currency& DJMBImp, Currency& DJMIDet) {
    return monthly_return::writeHeader(
        {IbCuit, DJMAno, DJMMes, DJMSec}, [&](const monthly_return::HeaderRow& h) {
            return monthly_return::HeaderFields{{QStringLiteral("DJMExenta"), DJMExenta},
                                                {QStringLiteral("DJMBImp"), DJMBImp},
                                                {QStringLiteral("DJMIDet"), DJMIDet}} +
                   PACTTOTAL_MOD::balanceFields(DJMIDet, h);
        });
}

}  // namespace PPRC03_MOD
