// PGRABAPER_MOD: stores a perception document as the return's next IBDJPERCEP row, as
// PGRABARET_MOD does for retentions. The arguments come in this order, not in field order.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PGRABAPER_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec,
                           Integer& DJPERACons, QString& DJPERAgente, Integer& DJPERFact1, Long& DJPERFact2,
                           Date& DJPERFecha, Currency& DJPERImp, Currency& DJPERNCons, Currency& DJPERNServ,
                           Integer& DJPERTipo, Integer& DJPERNro);

}  // namespace PGRABAPER_MOD
