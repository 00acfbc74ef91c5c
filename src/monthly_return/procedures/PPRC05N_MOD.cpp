/*
 * Replaces the determined tax and recomputes the balance from it with the header's stored
 * deductions and compensation flag. Unlike PACTTOTAL_MOD, which derives the amount to deposit, it
 * sets that amount to 0 in the same write.
 */
#include "monthly_return/procedures/PPRC05N_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC05N_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMIDet) {
    return monthly_return::writeHeader(
        {IbCuit, DJMAno, DJMMes, DJMSec}, [&](const monthly_return::HeaderRow& h) {
            return monthly_return::HeaderFields{
                {QStringLiteral("DJMIDet"), DJMIDet},
                {QStringLiteral("DJMTotal"),
                 returncalc::balanceHonouringCompensation(DJMIDet, h.deductions(), h.DJMSAntCompe)},
                {QStringLiteral("DJMDepTotal"), Currency()},
            };
        });
}

}  // namespace PPRC05N_MOD
