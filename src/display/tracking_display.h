// Building the tracking display: graphics mode, viewport and map window for the display
// type, the frame, the five map sections and the status panel.
#pragma once

#include "mission/mission_state.h"
#include "platform/console.h"

namespace display {

void open_tracking_display(mission::MissionState& state, platform::Console& console);

// Builds ahead what the first tracking display builds as it opens: the map's data and the
// line tables of every display type's video mode. For a host with time to spare before the
// dialogue ends (the page, where they would delay a catch-up's first frame).
void prepare_tracking_displays();

}  // namespace display
