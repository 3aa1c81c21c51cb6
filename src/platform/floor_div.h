// Whole-number division that rounds toward minus infinity, for days and eras before zero.
#pragma once

#include <cstdint>

namespace platform {

constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace platform
