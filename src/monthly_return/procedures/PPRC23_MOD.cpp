/*
 * Returns a return's stored tax; an automatically created header gets a minimum from PPRC06_MOD
 * and PPRC07_MOD amounts, written through PPRC05N_MOD.
 */
#include "monthly_return/procedures/PPRC23_MOD.h"

#include "monthly_return/procedures/PPRC05N_MOD.h"
#include "monthly_return/procedures/PPRC06_MOD.h"
#include "monthly_return/procedures/PPRC07_MOD.h"
#include "monthly_return/records/ReturnHeader.h"
#include "runtime/qz_strf_mod.h"

namespace PPRC23_MOD {

namespace {
// True only for "X" in DJMCP01 with trailing blanks ignored; any other content skips the minimum.
bool createdAutomatically(const monthly_return::HeaderRow& h) {
    return qz_strf_mod::RTrim(h.DJMCP01) == QStringLiteral("X");
}
}  // namespace

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMIDet) {
    // Stays true when the header is missing, is not automatic, or needs no raise.
    bool ok = true;
    monthly_return::readHeader({IbCuit, DJMAno, DJMMes, DJMSec}, [&](const monthly_return::HeaderRow& h) {
        DJMIDet = h.DJMIDet;
        if (!createdAutomatically(h)) return;
        Currency byEmployees, byUnits;
        PPRC06_MOD::Execute(IbCuit, DJMAno, byEmployees);
        PPRC07_MOD::Execute(IbCuit, DJMAno, byUnits);
        if (auto minimum = returncalc::minimumForAutomaticReturn(byEmployees, byUnits, DJMAno, h.DJMIDet))
            ok = PPRC05N_MOD::Execute(IbCuit, DJMAno, DJMMes, DJMSec, *minimum);
    });
    return ok;
}

}  // namespace PPRC23_MOD
