// The mission elapsed time: typed as day, hour and minute, or worked out from the launch
// date and time and the clock.
#pragma once

#include "mission/mission_state.h"
#include "platform/console.h"

namespace app {

enum class MissionTimeOutcome { answered, hidden_answer };

// Skipped for an on-orbit start. The hidden answer prints id_text; the program then ends.
MissionTimeOutcome ask_mission_time(mission::MissionState& state, platform::Console& console);

// The mission time as the question left it in met_day, met_hour and met_minute, in minutes.
double answered_mission_min(const mission::MissionState& state);

}  // namespace app
