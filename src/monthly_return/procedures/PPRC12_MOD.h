// PPRC12_MOD: whether exactly this return exists: "S" or "N", always written.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC12_MOD {

void Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec, QString& result);

}  // namespace PPRC12_MOD
