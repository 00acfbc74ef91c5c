// PCUIT_MOD: the modulus-11 check of a CUIT or CUIL. A wrong one is explained to the user in
// an information box; the CUIT passed is never changed (clearing it is the caller's job).
#pragma once

#include "platform/types/VbTypes.h"

namespace PCUIT_MOD {

extern const char* const DigitCountMessage;  // not 11 digits, or below 20000000000
extern const char* const WrongCuitMessage;   // the first ten digits are not a valid prefix
extern const char* const WrongCheckMessage;  // only the check digit is wrong

// flag 1 when the check digit is right, else 0 after at most one message.
void Execute(Currency& IbCuit, Integer& flag);

}  // namespace PCUIT_MOD
