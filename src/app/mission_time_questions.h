// The mission elapsed time: typed as day, hour and minute, or worked out from the launch
// date and time and the clock; then the track's start state and the display type.
#pragma once

#include "mission/mission_state.h"
#include "platform/console.h"

namespace app {

enum class MissionTimeOutcome { answered, hidden_answer };

// Skipped for an on-orbit start. The hidden answer prints id_text; the program then ends.
MissionTimeOutcome ask_mission_time(mission::MissionState& state, platform::Console& console);

// Fixes the start of the track: the total mission time, the starting point, and a pending
// catch-up when the mission time is positive.
void prepare_track(mission::MissionState& state);

// The display type and the start prompt.
void ask_display_questions(mission::MissionState& state, platform::Console& console);

}  // namespace app
