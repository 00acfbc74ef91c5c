// PAGREGAPERYSEC_MOD: makes sure a period has a return before a deduction is entered for it.
// When the period has no header of any sequence, creates sequence 0 marked as automatic
// (DJMTotal 0, DJMCP01 "X") with the lines of a new return (ReturnCreation); otherwise does
// nothing, as it does for a CUIT no longer in the taxpayer register. Shows nothing but a failed
// write, which leaves no part of the return; false then.
#pragma once

#include "platform/types/VbTypes.h"

namespace PAGREGAPERYSEC_MOD {

[[nodiscard]] bool Execute(Currency& IbCuit, Integer& DJMAno, Integer& DJMMes);

}  // namespace PAGREGAPERYSEC_MOD
