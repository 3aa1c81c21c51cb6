// The last questions before the track: the display type and the start prompt.
#pragma once

#include "mission/mission_state.h"
#include "platform/console.h"

namespace app {

void ask_display_questions(mission::MissionState& state, platform::Console& console);

}  // namespace app
