// PPRC09_MOD: a taxpayer's due-date category (its control system IbPram). A missing
// taxpayer leaves the category as passed.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC09_MOD {

void Execute(Currency& IbCuit, Integer& category);

}  // namespace PPRC09_MOD
