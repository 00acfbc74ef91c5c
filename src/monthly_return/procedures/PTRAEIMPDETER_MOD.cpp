/*
 * Passes all five references straight to PPRC23N_MOD::Execute, so whatever it leaves in DJMIDet
 * reaches this caller unchanged.
 */
#include "monthly_return/procedures/PTRAEIMPDETER_MOD.h"

#include "monthly_return/procedures/PPRC23N_MOD.h"

namespace PTRAEIMPDETER_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMIDet) {
    PPRC23N_MOD::Execute(IbCuit, DJMAno, DJMMes, DJMSec, DJMIDet);
}

}  // namespace PTRAEIMPDETER_MOD
