#include "orbit/split_met.h"

#include <cmath>

#include "orbit/orbit_constants.h"

namespace orbit {

void split_met(mission::MissionState& state) {
  float rest_min = std::fabs(state.met_total_min);
  state.met_day = static_cast<float>(std::floor(double{rest_min} / kMinutesPerDay));
  rest_min = static_cast<float>(double{rest_min} - double{state.met_day} * kMinutesPerDay);
  state.met_hour = static_cast<float>(std::floor(double{rest_min} / kMinutesPerHour));
  state.met_minute =
      static_cast<float>(double{rest_min} - double{state.met_hour} * kMinutesPerHour);
}

}  // namespace orbit
