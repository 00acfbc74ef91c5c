/*
 * Reads a taxpayer's start date into IbFecInicio through the generic field reader of the CUIT
 * lookup.
 */
#include "monthly_return/procedures/PTRAEFECHAINICIO_MOD.h"

#include "taxpayer/CuitSeek.h"

namespace PTRAEFECHAINICIO_MOD {

void Execute(Currency& IbCuit, Date& IbFecInicio) {
    cuit_seek::readTaxpayerField(IbCuit, QStringLiteral("IbFecInicio"), &IbFecInicio);
}

}  // namespace PTRAEFECHAINICIO_MOD
