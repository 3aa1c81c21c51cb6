// The local civil time from the browser's clock. Date.now() is cheap, but turning it into
// local time through the C library creates JavaScript dates at every reading, and the
// catch-up reads the clock at every cycle; so the page asks for the zone's offset only
// when the minute changes and does the rest in plain arithmetic.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace web {

constexpr std::int32_t kSerialOfUnixEpoch = 25569;  // 1 January 1970
constexpr double kMsPerMinute =
    double{platform::kMillisecondsPerSecond} * platform::kSecondsPerMinute;
constexpr double kMsPerDay = kMsPerMinute * platform::kMinutesPerDay;

// A reading from milliseconds of local time since 1 January 1970 (negative before it).
platform::ClockReading clock_from_local_ms(double local_ms);
// The other way: a reading's local time in milliseconds since 1 January 1970.
double local_ms_from_clock(const platform::ClockReading& local);

// Keeps the zone's offset for the minute it was asked in.
class LocalClock {
 public:
  // offset_min(utc_ms): minutes to add to UTC for local time at that instant.
  using OffsetSource = double (*)(double utc_ms);
  explicit LocalClock(OffsetSource offset_min) : offset_min_(offset_min) {}

  platform::ClockReading at(double utc_ms);

 private:
  OffsetSource offset_min_;
  double minute_ = -1e300;  // the UTC minute the offset was asked in
  double offset_ms_ = 0;
};

}  // namespace web
