// Drawing one section of the world map from the map reader's position.
#pragma once

#include "display/world_map.h"
#include "mission/mission_state.h"
#include "platform/screen.h"

namespace display {

// Reads pairs until the section's end (a pen-up with no polyline open) and draws them in
// map_colour: the first point of a polyline as a dot, each further one as a line. Colour
// markers draw nothing and leave an open polyline open. The pen stays at the section's
// last point.
void draw_map_section(MapReader& reader, const mission::MissionState& state,
                      platform::Screen& screen);

}  // namespace display
