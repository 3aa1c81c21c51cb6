// Building the tracking display, at the start of a track, on the C key and when the
// catch-up ends. Every build repeats all of it from the display type.
#include "display/tracking_display.h"

#include <cmath>
#include <cstdint>

#include "display/display_modes.h"
#include "display/map_section.h"
#include "display/status_panel.h"
#include "display/world_map.h"

namespace display {

namespace {

constexpr int kMapSections = 5;

}  // namespace

void prepare_tracking_displays() {
  world_map();
  platform::Screen scratch;
  for (const DisplayMode& mode : kDisplayModes) scratch.set_mode(mode.video_mode);
}

void open_tracking_display(mission::MissionState& state, platform::Console& console) {
  // With a viewport in force only the viewport is cleared: the panel text beside it stays
  // until the panel is written again below.
  console.clear();

  const DisplayMode& mode = display_mode_for(state.display_type);
  platform::Screen& screen = console.screen();
  screen.set_mode(mode.video_mode);  // the mode already in force keeps the screen
  state.frame_colour = mode.frame_colour;
  state.map_colour = mode.map_colour;
  state.panel_col = static_cast<float>(mode.panel_col);
  state.bottom_row = static_cast<float>(mode.bottom_row);

  if (mode.has_viewport) {
    screen.set_viewport(mode.viewport.x1, mode.viewport.y1, mode.viewport.x2, mode.viewport.y2);
  }
  screen.set_window(kMapWest, kMapSouth, kMapEast, kMapNorth);
  screen.filled_box(kMapWest, kMapSouth, kMapEast, kMapNorth,
                    static_cast<std::uint8_t>(std::lrint(state.frame_colour)));

  MapReader reader;
  reset_map_reader(reader, world_map(), kFirstMapLine);
  // The panel is written after every section, as the map appears section by section.
  for (int section = 0; section < kMapSections; ++section) {
    draw_map_section(reader, state, screen);
    redraw_full_panel(state, console);
  }
  redraw_full_panel(state, console);
}

}  // namespace display
