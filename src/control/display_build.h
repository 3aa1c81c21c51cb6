// Building the tracking display from the loop: the shown ascent is brought up to date first,
// so that the panel, which only reads the mission state, shows the current stage.
#pragma once

#include "mission/mission_state.h"
#include "platform/console.h"

namespace control {

// The shown ascent for the current step_count, then open_tracking_display.
void build_tracking_display(mission::MissionState& state, platform::Console& console);

// What every tracking display needs built once (display::prepare_tracking_displays).
void prepare_tracking_displays();

}  // namespace control
