// PPRC16_MOD: whether a period lies within an activity's dates, for the creation of a
// return's lines. "N" within the dates, "S" outside them (the opposite letters of PPRC17_MOD).
// A missing activity leaves the result as the caller passed it.
#pragma once

#include <QString>

#include "platform/types/VbTypes.h"

namespace PPRC16_MOD {

void Execute(Currency& IbCuit, Integer& IbActivNro, Integer& DJMAno, Integer& DJMMes, QString& result);

}  // namespace PPRC16_MOD
