// PCHEQUEACODPOS_MOD: whether a postal code is already used by some locality.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PCHEQUEACODPOS_MOD {

// flag becomes 1 when a locality's postal code, without blanks at either end, equals LocPos
// without its blanks (case as stored); else 0.
void Execute(QString& LocPos, Integer& flag);

}  // namespace PCHEQUEACODPOS_MOD
