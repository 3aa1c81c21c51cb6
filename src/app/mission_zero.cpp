/*
 * Converts clock readings to seconds since day 0, and local moments to UTC by subtracting the
 * host's offset at that moment, not the present one.
 */
#include "app/mission_zero.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace app {
namespace {

using platform::kCentisecondsPerDay;
using platform::kCentisecondsPerSecond;
using platform::kSecondsPerDay;

// The reading a host is asked about: the day clamped to what a reading holds.
platform::ClockReading reading_at(double local_s) {
  // Floor keeps moments before day 0 on the right day: -1 s gives day -1, with 86399 s left over.
  const double day = std::clamp(std::floor(local_s / kSecondsPerDay),
                                double{std::numeric_limits<std::int32_t>::min()},
                                double{std::numeric_limits<std::int32_t>::max()});
  // When the day was clamped, the remainder can exceed a day or be negative; this holds it within
  // one.
  const double centiseconds =
      std::clamp(std::floor((local_s - day * kSecondsPerDay) * kCentisecondsPerSecond), 0.0,
                 double{kCentisecondsPerDay - 1});
  return {static_cast<std::int32_t>(day), static_cast<std::int32_t>(centiseconds)};
}

}  // namespace

double local_seconds(const platform::ClockReading& local) {
  return static_cast<double>(local.day_serial) * kSecondsPerDay +
         static_cast<double>(local.centiseconds) / kCentisecondsPerSecond;
}

std::int32_t utc_offset_at(double local_s, platform::Host& host) {
  return host.utc_offset_s(reading_at(local_s));
}

void set_mission_zero(mission::MissionState& state, double local_s, platform::Host& host) {
  // A NaN would pass through both clamps, and its cast to an integer is undefined.
  assert(std::isfinite(local_s));
  state.met_zero_utc_s = std::round(local_s - utc_offset_at(local_s, host));
}

}  // namespace app
