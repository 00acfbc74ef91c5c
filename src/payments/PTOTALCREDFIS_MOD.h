// PTOTALCREDFIS_MOD: the fiscal credit used in a return's month into its header's
// DJMCredFiscal, then the header's balance recomputed. Every use of the taxpayer whose month of
// use is the return's year and month counts, under any grant; the sequence plays no part.
// The sum is read inside the header's write transaction. False when a write was refused (shown).
#pragma once

#include "platform/types/VbTypes.h"

namespace PTOTALCREDFIS_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes, Integer& DJMSec);

}  // namespace PTOTALCREDFIS_MOD
