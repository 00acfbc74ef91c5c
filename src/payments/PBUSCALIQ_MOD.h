// PBUSCALIQ_MOD: whether a settlement (office, year, number) is already recorded for the
// taxpayer. Flag 1 when a payment of the taxpayer carries it in a return of another period,
// or in this very return unless the mode is "UPD" (the row being edited is one of those);
// the returns of the same period with another sequence may carry it too. Else 0.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PBUSCALIQ_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, Integer& IbPagaCueLiqDel,
             Integer& IbPagaCueLiqAno, Long& IbPagaCueLiqNro, Integer& Flag, QString& Mode);

}  // namespace PBUSCALIQ_MOD
