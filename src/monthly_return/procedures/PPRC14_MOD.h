// PPRC14_MOD: the interest for late payment of an amount, over the stored interest tranches.
// With no tranche stored the interest is left as passed.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC14_MOD {

void Execute(Date& paymentDate, Date& dueDate, Currency& amount, Currency& interest);

}  // namespace PPRC14_MOD
