// PCONTROLREGIS_MOD: does another taxpayer hold the same registration number (letter, digit,
// number)? No index serves the registration, so every call reads the whole of IBMAE.
// The taxpayer's own row never counts; letters compare with trailing blanks removed, exactly
// otherwise (case and leading blanks count). Shows nothing.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PCONTROLREGIS_MOD {

// flag 1 when a row of another CUIT has the same registration, else 0.
void Execute(Currency& IbCuit, QString& IbLetra, Integer& IbMop, Long& IbReg, Integer& flag);

}  // namespace PCONTROLREGIS_MOD
