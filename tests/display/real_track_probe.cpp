// The real track over the map for an element set, for the check against python3-sgp4
// (real_track_reference.py). Reads the element file named by its argument, then lines
// "CHOICE TYPE SECONDS" from standard input: the set (catalogue number), a display type and
// the mission's moment in whole seconds UTC since 30 December 1899. Writes for each:
// "TYPE X1 Y1 X2 Y2 LON_OF_X1 LON_OF_X2 LAT_OF_Y1 LAT_OF_Y2 COLOUR", the viewport and the
// map window's corners, then "p X Y" for every pixel drawn in the real track's colour, then
// "end".
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <string>

#include "display/sky_overlay.h"
#include "display/tracking_display.h"
#include "hosts/script/script_host.h"
#include "mission/mission_state.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "sky/element_set.h"
#include "sky/real_object.h"
#include "support/probe_output.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ELEMENT_FILE < queries\n", argv[0]);
    return 2;
  }
  const std::string elements = test_support::whole_file(argv[1]);
  std::string choice;
  std::string type;
  double seconds = 0;
  while (std::cin >> choice >> type >> seconds) {
    const sky::PickedElementSet picked = sky::pick_element_set(elements, choice);
    if (!picked.set) {
      std::fprintf(stderr, "%s\n", picked.error.c_str());
      return 1;
    }
    const sky::RealObject object(*picked.set);
    platform::Screen screen;
    script::ScriptHost host({}, platform::ClockReading{46376, 0});
    platform::Console console(screen, host);
    mission::MissionState state;
    state.display_type = type;
    display::open_tracking_display(state, console);
    state.met_zero_utc_s = seconds;
    state.real_track_on = true;
    display::update_sky_overlay(state, screen, &object);

    const platform::PixelRect view = screen.viewport();
    const std::uint8_t colour = display::sky_overlay_colours(screen.mode()).real_track;
    std::printf("%s %d %d %d %d %.9f %.9f %.9f %.9f %d\n", type.c_str(), view.x1, view.y1, view.x2,
                view.y2, screen.to_window_x(view.x1), screen.to_window_x(view.x2),
                screen.to_window_y(view.y1), screen.to_window_y(view.y2), colour);
    const auto& over = screen.overlay().pixels();
    const int width = screen.info().width_px;
    for (std::size_t i = 0; i < over.size(); ++i) {
      if (over[i] == colour)
        std::printf("p %d %d\n", static_cast<int>(i) % width, static_cast<int>(i) / width);
    }
    std::printf("end\n");
  }
  return std::cin.eof() ? 0 : 1;
}
