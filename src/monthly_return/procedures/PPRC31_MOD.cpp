/*
 * Stores the presented mark of a return header as given, with no check of its letter; the row read
 * is ignored.
 */
#include "monthly_return/procedures/PPRC31_MOD.h"

#include "monthly_return/records/ReturnHeader.h"

namespace PPRC31_MOD {

bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& DJMMarc1) {
    return monthly_return::writeHeader(
        {IbCuit, DJMAno, DJMMes, DJMSec}, [&](const monthly_return::HeaderRow&) {
            return monthly_return::HeaderFields{{QStringLiteral("DJMMarc1"), DJMMarc1}};
        });
}

}  // namespace PPRC31_MOD
