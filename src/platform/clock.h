// A reading of the host's clock and calendar in local civil time.
#pragma once

#include <cstdint>

namespace platform {

constexpr std::int32_t kCentisecondsPerDay = 24 * 60 * 60 * 100;

struct ClockReading {
  std::int32_t day_serial = 0;    // whole days since 30 December 1899 (day 0)
  std::int32_t centiseconds = 0;  // time of day, 0 to kCentisecondsPerDay - 1
};

}  // namespace platform
