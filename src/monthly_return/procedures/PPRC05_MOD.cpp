/*
 * Puts the given balance straight into DJMTotal without reading the stored header, so the caller
 * must supply a consistent figure.
 */
#include "monthly_return/procedures/PPRC05_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC05_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Currency& DJMTotal) {
    return monthly_return::writeHeader(
        {IbCuit, DJMAno, DJMMes, DJMSec}, [&](const monthly_return::HeaderRow&) {
            return monthly_return::HeaderFields{{QStringLiteral("DJMTotal"), DJMTotal}};
        });
}

}  // namespace PPRC05_MOD
