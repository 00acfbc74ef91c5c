/*
 * Stores the exempt base of a return header as given; neither the balance nor any other field is
 * recomputed here.
 */
#include "monthly_return/procedures/PPRC35_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC35_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMExenta) {
    return monthly_return::writeHeader(
        {IbCuit, DJMAno, DJMMes, DJMSec}, [&](const monthly_return::HeaderRow&) {
            return monthly_return::HeaderFields{{QStringLiteral("DJMExenta"), DJMExenta}};
        });
}

}  // namespace PPRC35_MOD
