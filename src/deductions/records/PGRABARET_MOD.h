// PGRABARET_MOD: stores a retention certificate as the return's next IBDJRETEN row. Whatever
// line number the caller passes is replaced: the number is taken and the row stored in one
// write transaction. True when stored, and DJRETNro is then the number after the one used;
// false when not (shown to the user), and DJRETNro stays as passed.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PGRABARET_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Integer& DJRETACons, QString& DJRETAgente, Date& DJRETFec, Currency& DJRETImp,
                           Currency& DJRETNCons, Integer& DJRETSuc, Integer& DJRETNro);

}  // namespace PGRABARET_MOD
