/*
 * Reads a return header's determined tax into DJMIDet through readHeader's callback; no other
 * field of the row is used.
 */
#include "monthly_return/procedures/PPRC23N_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC23N_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMIDet) {
    monthly_return::readHeader({IbCuit, DJMAno, DJMMes, DJMSec},
                               [&](const monthly_return::HeaderRow& h) { DJMIDet = h.DJMIDet; });
}

}  // namespace PPRC23N_MOD
