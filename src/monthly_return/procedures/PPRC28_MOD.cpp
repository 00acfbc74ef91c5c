/*
 * Fetches the taxpayer's name by handing straight on to PTRAECONTRIB_MOD.
 */
#include "monthly_return/procedures/PPRC28_MOD.h"

#include "taxpayer/PTRAECONTRIB_MOD.h"

namespace PPRC28_MOD {

void Execute(Currency& IbCuit, QString& IbRazon) {
    PTRAECONTRIB_MOD::Execute(IbCuit, IbRazon);
}

}  // namespace PPRC28_MOD
