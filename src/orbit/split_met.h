// Splitting the mission elapsed time into the panel's day, hour and minute.
#pragma once

#include "mission/mission_state.h"

namespace orbit {

// met_day, met_hour, met_minute from the magnitude of met_total_min: a launch still to come
// shows without a sign, and a fraction of a minute stays in met_minute.
void split_met(mission::MissionState& state);

}  // namespace orbit
