// The night over the map for moments read from standard input, for the check against erfa
// (night_reference.py). Each line "TYPE SECONDS MINUTES": a display type, the mission's zero
// in whole seconds UTC since 30 December 1899 and the mission time in minutes. Writes for
// each: "TYPE WIDTH HEIGHT X1 Y1 X2 Y2 COLOURS SHADED", SHADED the moment the shade stands
// for in UTC days since then, then one row of characters per pixel row
// ('.' no shade, 't' twilight, 'n' night), then "sign X Y", the mean of the pixels drawn
// over the picture (the Sun's sign, as nothing else is shown).
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <string>

#include "display/display_modes.h"
#include "display/sky_overlay.h"
#include "display/tracking_display.h"
#include "hosts/script/script_host.h"
#include "mission/mission_state.h"
#include "platform/console.h"
#include "platform/screen.h"

int main() {
  std::string type;
  double seconds = 0;
  double minutes = 0;
  while (std::cin >> type >> seconds >> minutes) {
    platform::Screen screen;
    script::ScriptHost host({}, platform::ClockReading{46376, 0});
    platform::Console console(screen, host);
    mission::MissionState state;
    state.display_type = type;
    display::open_tracking_display(state, console);
    state.met_zero_utc_s = seconds;
    state.met_total_min = minutes;
    state.night_on = true;
    display::update_sky_overlay(state, screen);

    const platform::VideoModeInfo& mode = screen.info();
    const platform::PixelRect view = screen.viewport();
    std::printf("%s %d %d %d %d %d %d %d %.12f\n", type.c_str(), mode.width_px, mode.height_px,
                view.x1, view.y1, view.x2, view.y2, mode.colours,
                screen.overlay().shade_key().value_or(-1));
    const auto& shades = screen.overlay().shades();
    const auto& over = screen.overlay().pixels();
    std::string row;
    double sum_x = 0, sum_y = 0, count = 0;
    for (int y = 0; y < mode.height_px; ++y) {
      row.clear();
      for (int x = 0; x < mode.width_px; ++x) {
        const auto i = static_cast<std::size_t>(y * mode.width_px + x);
        const platform::Shade shade = shades.empty() ? platform::Shade::none : shades[i];
        row += shade == platform::Shade::night      ? 'n'
               : shade == platform::Shade::twilight ? 't'
                                                    : '.';
        if (!over.empty() && over[i] != platform::ScreenOverlay::kClear) {
          sum_x += x;
          sum_y += y;
          ++count;
        }
      }
      std::printf("%s\n", row.c_str());
    }
    std::printf("sign %.3f %.3f\n", count > 0 ? sum_x / count : -1, count > 0 ? sum_y / count : -1);
  }
  return std::cin.eof() ? 0 : 1;
}
