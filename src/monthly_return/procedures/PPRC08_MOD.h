// PPRC08_MOD: the due date of a period for a taxpayer's category and CUIT digit. When the
// due dates lack the period the user is told so and the due date is left as passed; a stored
// due date that is Null gives the empty date.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC08_MOD {

void Execute(Currency& IbCuit, Integer& category, Integer& DJMAno, Integer& DJMMes, Date& dueDate);

}  // namespace PPRC08_MOD
