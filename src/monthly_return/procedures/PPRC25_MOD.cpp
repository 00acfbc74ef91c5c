/*
 * Sets DJMModifica to "M" on a return header; nothing else is written and the stored row's values
 * are not used.
 */
#include "monthly_return/procedures/PPRC25_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC25_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec) {
    return monthly_return::writeHeader(
        {IbCuit, DJMAno, DJMMes, DJMSec}, [](const monthly_return::HeaderRow&) {
            return monthly_return::HeaderFields{{QStringLiteral("DJMModifica"), QStringLiteral("M")}};
        });
}

}  // namespace PPRC25_MOD
