// The status panel: the text rows right of the map and the row under it. It only reads the
// mission state: the shown ascent is brought up to date before it is written.
#pragma once

#include "mission/mission_state.h"
#include "platform/console.h"

namespace display {

// Every label and value and the launch line; not the position row and not the
// altitude-change readout. Made after each map section of a display build.
void redraw_full_panel(const mission::MissionState& state, platform::Console& console);

// Every tracking cycle after the mission-time advance: the day, hour and minute rows, and
// unless catching up every other row but the launch line.
void update_panel(const mission::MissionState& state, platform::Console& console);

}  // namespace display
