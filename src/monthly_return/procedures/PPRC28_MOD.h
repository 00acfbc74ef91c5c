// PPRC28_MOD: the taxpayer's name for a new rectification's dialog; the register's own lookup.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC28_MOD {

void Execute(Currency& IbCuit, QString& IbRazon);

}  // namespace PPRC28_MOD
