// The real moment a track stands for: the moment of mission time 0 plus the mission time.
#pragma once

#include "mission/mission_state.h"
#include "platform/clock.h"
#include "sky/utc_moment.h"

namespace sky {

inline UtcMoment mission_moment(const mission::MissionState& state) {
  return {state.met_zero_utc_s / platform::kSecondsPerDay +
          state.met_total_min / platform::kMinutesPerDay};
}

}  // namespace sky
