/*
 * Recomputes a header's balance and amount to deposit in one write. balanceFields is also used by
 * PPRC03_MOD, which passes the tax it is about to store instead of the stored DJMIDet.
 */
#include "monthly_return/procedures/PACTTOTAL_MOD.h"

namespace PACTTOTAL_MOD {

monthly_return::HeaderFields balanceFields(const Currency& determinedTax,
                                           const monthly_return::HeaderRow& stored) {
    const returncalc::Deductions d = stored.deductions();
    const Currency balance = returncalc::balanceHonouringCompensation(determinedTax, d, stored.DJMSAntCompe);
    // The deposit is derived from the balance just computed, so the two fields are written
    // consistently together.
    return {{QStringLiteral("DJMTotal"), balance},
            {QStringLiteral("DJMDepTotal"), returncalc::depositAfterBalance(determinedTax, d, balance)}};
}

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency&, Currency&,
             Currency&) {
    return monthly_return::writeHeader(
        {IbCuit, DJMAno, DJMMes, DJMSec},
        [](const monthly_return::HeaderRow& h) { return balanceFields(h.DJMIDet, h); });
}

}  // namespace PACTTOTAL_MOD
