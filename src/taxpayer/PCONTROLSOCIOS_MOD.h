// PCONTROLSOCIOS_MOD: does a taxpayer of legal form 9 lack partners? Reads the stored row,
// not a sheet's screen. Result 0: the stored legal form is not 9, or no such taxpayer;
// 1: form 9 with a partner numbered above 0; 2: form 9 without one. Shows nothing.
#pragma once

#include "platform/types/VbTypes.h"

namespace PCONTROLSOCIOS_MOD {

constexpr Integer FormNeedingPartners = 9;

void Execute(Currency& IbCuit, Integer& result);

}  // namespace PCONTROLSOCIOS_MOD
