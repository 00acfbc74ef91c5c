// PPRC24_MOD: the presentation option and payment date of a return. Mode "G" (trailing blanks
// ignored, exact case) stores both together; any other mode reads them back, leaving them as
// passed when the return is missing.
// False when a write failed or the return is gone ("No se encontro el registro"), each shown.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC24_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& mode,
                           QString& DJMPOoP, Date& DJMFecPago);

}  // namespace PPRC24_MOD
