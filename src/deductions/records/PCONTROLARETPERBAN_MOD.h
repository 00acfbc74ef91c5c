// PCONTROLARETPERBAN_MOD: whether an agent code names a withholding agent (mode 1, group "RB")
// or a perception agent (mode 2, group "PB"). The result is inverted: 0 when it does, 1 when it
// does not (no such code, another group, a code differing in case, any other mode).
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PCONTROLARETPERBAN_MOD {

void Execute(Integer& mode, Integer& flag, QString& code);

}  // namespace PCONTROLARETPERBAN_MOD
