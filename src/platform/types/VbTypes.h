// The value types the whole program shares: the fixed-size integers, exact money and the
// day-serial date. They live in the platform layer because the database engine stores them.
#pragma once

#include <cstdint>

#include "platform/types/Currency.h"
#include "platform/types/Date.h"

using Integer = int16_t;  // 16-bit; flags are -1 (true) and 0 (false)
using Long = int32_t;
using Double = double;

constexpr Integer QzTrue = -1;
constexpr Integer QzFalse = 0;
