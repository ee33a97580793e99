#pragma once
// The search's score scale, as the end-of-game rules read it. The search owns these
// numbers; they live here until it exists.
#include <cstdint>

constexpr int32_t MateValue = 19999;       // a king; -MateValue is a lost or stopped search
constexpr int32_t MateStoreLimit = 19884;  // scores this large are decided
constexpr int32_t WinValue = 19769;
