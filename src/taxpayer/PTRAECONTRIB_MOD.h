// PTRAECONTRIB_MOD: the name of a taxpayer, for the panels that show it beside a CUIT.
// A CUIT that is not stored gives an empty name, so a panel never keeps showing the name of
// the taxpayer it showed before.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PTRAECONTRIB_MOD {

void Execute(Currency& IbCuit, QString& IbRazon);

}  // namespace PTRAECONTRIB_MOD
