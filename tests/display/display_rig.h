// What the display tests draw on: a screen and a console over the headless host with no
// keys and a fixed clock, and helpers that turn map coordinates into the screen's pixels.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "display/display_modes.h"
#include "hosts/script/script_host.h"
#include "mission/mission_state.h"
#include "platform/console.h"
#include "platform/screen.h"

namespace display_test {

// No keys; the build of the display never asks for any.
inline constexpr platform::ClockReading kRigClock{46376, 12 * 360000};

struct Rig {
  platform::Screen screen;
  script::ScriptHost host{{}, kRigClock};
  platform::Console console{screen, host};
  mission::MissionState state;

  explicit Rig(const std::string& display_type = "V") { state.display_type = display_type; }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;
};

// A bare plot area as the display type's build leaves it, without frame, map or panel.
inline void open_plot_area(platform::Screen& screen, const std::string& display_type) {
  const display::DisplayMode& mode = display::display_mode_for(display_type);
  screen.set_mode(mode.video_mode);
  if (mode.has_viewport) {
    screen.set_viewport(mode.viewport.x1, mode.viewport.y1, mode.viewport.x2, mode.viewport.y2);
  }
  screen.set_window(display::kMapWest, display::kMapSouth, display::kMapEast, display::kMapNorth);
}

struct Pixel {
  int x;
  int y;
};

// The pixel a map point lands on: -180 on the viewport's left edge, 180 on its right,
// 90 on its top row and -90 on its bottom row.
inline Pixel map_pixel(const platform::Screen& screen, double lon, double lat) {
  const platform::PixelRect v = screen.viewport();
  const double x = v.x1 + (lon + 180) * (v.x2 - v.x1) / 360;
  const double y = v.y2 - (lat + 90) * (v.y2 - v.y1) / 180;
  return {static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y + 0.5))};
}

inline std::uint8_t map_pixel_colour(const platform::Screen& screen, double lon, double lat) {
  const Pixel p = map_pixel(screen, lon, lat);
  return screen.pixel(p.x, p.y);
}

// Pixels of one colour in a rectangle, corners included.
inline int count_colour(const platform::Screen& screen, std::uint8_t colour, int x1, int y1, int x2,
                        int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += screen.pixel(x, y) == colour ? 1 : 0;
  }
  return count;
}

}  // namespace display_test
