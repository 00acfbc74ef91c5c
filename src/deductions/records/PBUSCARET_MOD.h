// PBUSCARET_MOD: whether the taxpayer already declared a retention certificate (same agent,
// branch, number and year) in another period, or in this period and sequence (DuplicateSearch.h).
// The flag is 1 for a duplicate, else 0; nothing else is written.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PBUSCARET_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& DJRETAgente,
             Integer& DJRETSuc, Integer& DJRETACons, Currency& DJRETNCons, Integer& flag);

}  // namespace PBUSCARET_MOD
