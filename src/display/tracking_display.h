// Building the tracking display: graphics mode, viewport and map window for the display
// type, the frame, the five map sections and the status panel.
#pragma once

#include "mission/mission_state.h"
#include "platform/console.h"

namespace display {

void open_tracking_display(mission::MissionState& state, platform::Console& console);

}  // namespace display
