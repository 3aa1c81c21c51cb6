// The world map's drawing rule: pen-up markers close polylines, a second one in a row ends
// the section.
#include "display/map_section.h"

#include <cmath>
#include <cstdint>

namespace display {

void draw_map_section(MapReader& reader, const mission::MissionState& state,
                      platform::Screen& screen) {
  const auto colour = static_cast<std::uint8_t>(std::lrint(state.map_colour));
  bool polyline_open = false;
  for (;;) {
    const MapPair pair = read_map_pair(reader);
    if (pair.x == kMapMarker) {
      // A colour marker's number is read and given no use: every map line is map_colour.
      if (pair.y != kMapMarker) continue;
      if (!polyline_open) return;
      polyline_open = false;
      continue;
    }
    if (polyline_open) {
      screen.line_to(pair.x, pair.y, colour);
    } else {
      screen.dot(pair.x, pair.y, colour);
      polyline_open = true;
    }
  }
}

}  // namespace display
