// A reading of the host's clock and calendar in local civil time, and the units of time.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kMillisecondsPerSecond = 1000;
constexpr int kMillisecondsPerCentisecond = 10;
constexpr int kCentisecondsPerSecond = 100;
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerDay = kHoursPerDay * kMinutesPerHour;
constexpr int kSecondsPerHour = kMinutesPerHour * kSecondsPerMinute;
constexpr int kSecondsPerDay = kHoursPerDay * kSecondsPerHour;
constexpr std::int32_t kCentisecondsPerDay = kSecondsPerDay * kCentisecondsPerSecond;
// A leap second reads as the second before it.
constexpr int kLastSecondOfMinute = kSecondsPerMinute - 1;

struct ClockReading {
  std::int32_t day_serial = 0;    // whole days since 30 December 1899 (day 0)
  std::int32_t centiseconds = 0;  // time of day, 0 to kCentisecondsPerDay - 1
};

constexpr std::int32_t centiseconds_of_day(int hour, int minute, int second, int hundredths) {
  return ((hour * kMinutesPerHour + minute) * kSecondsPerMinute + second) * kCentisecondsPerSecond +
         hundredths;
}

}  // namespace platform
