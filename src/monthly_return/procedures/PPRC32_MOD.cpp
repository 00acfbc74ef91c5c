/*
 * Reads a return header's taxable base into DJMBImp through readHeader's callback; no other field
 * is taken.
 */
#include "monthly_return/procedures/PPRC32_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC32_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMBImp) {
    monthly_return::readHeader({IbCuit, DJMAno, DJMMes, DJMSec},
                               [&](const monthly_return::HeaderRow& h) { DJMBImp = h.DJMBImp; });
}

}  // namespace PPRC32_MOD
