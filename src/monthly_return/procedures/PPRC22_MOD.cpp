/*
 * Stores the determined tax of a return header as given; the lambda ignores the row read and
 * writes only DJMIDet.
 */
#include "monthly_return/procedures/PPRC22_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC22_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMIDet) {
    return monthly_return::writeHeader(
        {IbCuit, DJMAno, DJMMes, DJMSec}, [&](const monthly_return::HeaderRow&) {
            return monthly_return::HeaderFields{{QStringLiteral("DJMIDet"), DJMIDet}};
        });
}

}  // namespace PPRC22_MOD
