// PPOSTALTRAE_MOD: finds a locality by its postal code.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPOSTALTRAE_MOD {

// Walks the localities in code order; a locality matches when its postal code contains LocPos
// (blanks at either end of LocPos ignored). The last match gives LocCod, LocDes and LocProv and
// sets found to 1; without a match they are left as they were and found is 0.
void Execute(QString& LocPos, Integer& LocCod, QString& LocDes, Integer& LocProv, Integer& found);

}  // namespace PPOSTALTRAE_MOD
