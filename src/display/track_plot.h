// The ground track on the map: one point per tracking cycle in its orbit's colour, the
// anchor dot that starts the track afresh, and the locate circle.
#pragma once

#include <cstdint>
#include <string_view>

#include "mission/mission_state.h"
#include "platform/screen.h"

namespace display {

// Points west of this longitude are dots: the track has just passed the 180th meridian.
constexpr float kWrapBandLon = -175;
// Consecutive points further apart than this lie on either side of the 180th meridian.
constexpr double kMeridianJumpDeg = 180;
constexpr double kLocateRadiusDeg = 3;  // along x; the ring's height follows the pixel aspect

// (orbit MOD 8) + 8 in the 16-colour modes, (orbit MOD 3) + 1 in the 4-colour mode.
std::uint8_t track_colour(std::string_view display_type, float orbit_number);

// The sub-satellite point, joined by a line to the pen position, or as a lone dot when it
// lies in the wrap band or on the far side of the 180th meridian from the pen.
void plot_track_point(const mission::MissionState& state, platform::Screen& screen);

// A dot in the mode's default foreground colour; the next track line starts there.
void anchor_dot(platform::Screen& screen, float lon_deg, float lat_deg);

// When requested (locate_request 1): a ring around the sub-satellite point, and the
// request is reset.
void draw_locate_circle(mission::MissionState& state, platform::Screen& screen);

}  // namespace display
