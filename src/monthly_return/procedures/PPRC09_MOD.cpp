/*
 * Reads the IbPram field of the taxpayer's register row straight into category.
 */
#include "monthly_return/procedures/PPRC09_MOD.h"

#include "taxpayer/CuitSeek.h"

namespace PPRC09_MOD {

void Execute(Currency& IbCuit, Integer& category) {
    cuit_seek::readTaxpayerField(IbCuit, QStringLiteral("IbPram"), &category);
}

}  // namespace PPRC09_MOD
