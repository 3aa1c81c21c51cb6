#pragma once

#include "mission/mission_state.h"
#include "platform/console.h"

namespace app {

// Saves the keyboard lock byte and sets the values every run starts from.
void start_up(mission::MissionState& state, platform::Console& console);

}  // namespace app
