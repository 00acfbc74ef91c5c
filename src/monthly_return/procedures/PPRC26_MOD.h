// PPRC26_MOD: whether fiscal credit of the taxpayer is used in a month ("S") or not ("N"), whatever
// the year of the credit's origin and whatever amount the use records; the return forms refuse a
// balance in the taxpayer's favour for such a period. The flag is always written.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC26_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, QString& flag);

}  // namespace PPRC26_MOD
