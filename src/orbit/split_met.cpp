#include "orbit/split_met.h"

#include <cmath>

#include "mission/minute_count.h"
#include "orbit/orbit_constants.h"

namespace orbit {

void split_met(mission::MissionState& state) {
  const double total_min = std::fabs(state.met_total_min);
  // The day count is exact for every mission time the dialogue takes (below 2^24 days).
  const double day = std::floor(total_min / kMinutesPerDay);
  state.met_day = static_cast<float>(day);
  const double rest_min = mission::count_minutes(total_min - day * kMinutesPerDay);
  state.met_hour = static_cast<float>(std::floor(rest_min / kMinutesPerHour));
  state.met_minute = static_cast<float>(rest_min - double{state.met_hour} * kMinutesPerHour);
}

}  // namespace orbit
