#include "orbit/split_met.h"

#include <cmath>
#include <cstdint>

#include "mission/minute_count.h"
#include "orbit/orbit_constants.h"
#include "platform/clock.h"

namespace orbit {

namespace {

// Whole minutes below this (some 8,000 years) split in 32-bit integers, where a division
// by a constant is a multiplication.
constexpr double kWholeSplitLimit = 4294967296.0;  // 2^32

}  // namespace

void split_met(mission::MissionState& state) {
  const double total_min = std::fabs(state.met_total_min);
  // A whole count (every step of a track) splits in integers, which gives the very values
  // of the division below at a fraction of its cost: the catch-up splits every cycle.
  if (total_min < kWholeSplitLimit) {
    constexpr auto kPerDay = static_cast<std::uint32_t>(platform::kMinutesPerDay);
    constexpr auto kPerHour = static_cast<std::uint32_t>(platform::kMinutesPerHour);
    const auto whole = static_cast<std::uint32_t>(total_min);
    if (static_cast<double>(whole) == total_min) {
      const std::uint32_t days = whole / kPerDay;
      const std::uint32_t rest = whole % kPerDay;
      const std::uint32_t hours = rest / kPerHour;
      state.met_day = static_cast<float>(days);
      state.met_hour = static_cast<float>(hours);
      state.met_minute = static_cast<float>(rest % kPerHour);
      return;
    }
  }
  // The day count is exact for every mission time the dialogue takes (below 2^24 days).
  const double day = std::floor(total_min / kMinutesPerDay);
  state.met_day = static_cast<float>(day);
  const double rest_min = mission::count_minutes(total_min - day * kMinutesPerDay);
  state.met_hour = static_cast<float>(std::floor(rest_min / kMinutesPerHour));
  state.met_minute = static_cast<float>(rest_min - double{state.met_hour} * kMinutesPerHour);
}

}  // namespace orbit
