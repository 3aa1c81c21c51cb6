// The track's start state, fixed from the answers before the display question.
#pragma once

#include "mission/mission_state.h"

namespace app {

// Fixes the start of the track: the total mission time, the starting point, and a pending
// catch-up when the mission time is positive.
void prepare_track(mission::MissionState& state);

}  // namespace app
