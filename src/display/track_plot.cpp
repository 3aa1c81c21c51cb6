// Track points, anchor dots and locate circles. The pen position is the only link between
// consecutive track points: every build is followed by an anchor dot, and a locate circle
// leaves the pen at its centre, which is the track's present point.
#include "display/track_plot.h"

#include <cassert>
#include <cmath>
#include <cstdint>

#include "display/display_modes.h"
#include "mission/mission_flags.h"

namespace display {

std::uint8_t track_colour(std::string_view display_type, float orbit_number) {
  const TrackColourRule rule = display_mode_for(display_type).track_colours;
  // The orbit count is a whole number from 1 up; it is taken to the nearest integer first.
  const long long orbit = std::llrint(orbit_number);
  assert(orbit >= 0 && "orbit numbers count up from 1");
  return static_cast<std::uint8_t>(orbit % rule.modulus + rule.offset);
}

void plot_track_point(const mission::MissionState& state, platform::Screen& screen) {
  const std::uint8_t colour = track_colour(state.display_type, state.orbit_number);
  const double lon = state.sub_lon_deg;
  const double lat = state.sub_lat_deg;
  // The wrap band catches an eastward passage of the meridian by an orbit above ground;
  // the jump test catches the rest (westward tracks, very fast orbits), which would
  // otherwise draw a line across the whole map.
  const bool wrap_band = state.sub_lon_deg < kWrapBandLon;
  const bool across_meridian = std::abs(lon - screen.pen_x()) > kMeridianJumpDeg;
  if (wrap_band || across_meridian) {
    screen.dot(lon, lat, colour);
  } else {
    screen.line_to(lon, lat, colour);
  }
}

void anchor_dot(platform::Screen& screen, float lon_deg, float lat_deg) {
  screen.dot(lon_deg, lat_deg);
}

void draw_locate_circle(mission::MissionState& state, platform::Screen& screen) {
  if (state.locate_request != mission::kLocateRequested) return;
  screen.circle(state.sub_lon_deg, state.sub_lat_deg, kLocateRadiusDeg);
  state.locate_request = mission::kLocateNone;
}

}  // namespace display
