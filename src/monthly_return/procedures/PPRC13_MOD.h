// PPRC13_MOD: whether a payment date is after the due date of the period ("S") or not
// ("N"; also when the period has no due date). Always written.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC13_MOD {

void Execute(Integer& category, Integer& cuitDigit, Integer& DJMAno, Integer& DJMMes, Date& paymentDate,
             QString& late);

}  // namespace PPRC13_MOD
