#include "control/display_build.h"

#include "display/tracking_display.h"
#include "orbit/ascent.h"

namespace control {

void build_tracking_display(mission::MissionState& state, platform::Console& console) {
  // step_count does not change while the display is built, so once serves every redraw.
  orbit::update_shown_ascent(state);
  display::open_tracking_display(state, console);
}

void prepare_tracking_displays() {
  display::prepare_tracking_displays();
}

}  // namespace control
