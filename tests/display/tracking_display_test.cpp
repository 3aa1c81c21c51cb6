// Building the tracking display per display type: mode, display-mode values, viewport,
// frame, map and the rebuild that clears only the viewport.
#include "display/tracking_display.h"

#include <gtest/gtest.h>

#include <string>

#include "display/track_plot.h"
#include "display_rig.h"

namespace {

using display_test::count_colour;
using display_test::map_pixel;

struct ModeCase {
  const char* type;
  platform::VideoMode mode;
  bool viewport;
  int right;   // last pixel column of the map
  int bottom;  // last pixel row of the map
  float frame_colour;
  float map_colour;
  float panel_col;
  float bottom_row;
};

const ModeCase kModeCases[] = {
    {"E", platform::VideoMode::ega640x350, true, 560, 320, 7, 0, 73, 24},
    {"V", platform::VideoMode::vga640x480, true, 560, 445, 7, 0, 73, 29},
    {"C", platform::VideoMode::cga320x200, true, 240, 180, 0, 1, 33, 24},
    {"X", platform::VideoMode::cga320x200, false, 319, 199, 0, 1, 33, 24},
    {"", platform::VideoMode::cga320x200, false, 319, 199, 0, 1, 33, 24},
};

TEST(OpenTrackingDisplay, SetsModeValuesViewportAndWindow) {
  for (const ModeCase& c : kModeCases) {
    SCOPED_TRACE(std::string("display type \"") + c.type + "\"");
    display_test::Rig rig(c.type);
    display::open_tracking_display(rig.state, rig.console);
    EXPECT_EQ(rig.screen.mode(), c.mode);
    EXPECT_EQ(rig.state.frame_colour, c.frame_colour);
    EXPECT_EQ(rig.state.map_colour, c.map_colour);
    EXPECT_EQ(rig.state.panel_col, c.panel_col);
    EXPECT_EQ(rig.state.bottom_row, c.bottom_row);
    EXPECT_EQ(rig.screen.has_viewport(), c.viewport);
    const platform::PixelRect view = rig.screen.viewport();
    EXPECT_EQ(view.x1, 0);
    EXPECT_EQ(view.y1, 0);
    EXPECT_EQ(view.x2, c.right);
    EXPECT_EQ(view.y2, c.bottom);
    // The map window: the corners of the map land on the corners of the viewport.
    const display_test::Pixel north_west = map_pixel(rig.screen, -180, 90);
    const display_test::Pixel south_east = map_pixel(rig.screen, 180, -90);
    EXPECT_EQ(north_west.x, 0);
    EXPECT_EQ(north_west.y, 0);
    EXPECT_EQ(south_east.x, c.right);
    EXPECT_EQ(south_east.y, c.bottom);
  }
}

// In the 16-colour modes the frame is a grey rectangle of exactly the viewport with black
// map lines on it, and nothing of it is drawn beside or below.
TEST(OpenTrackingDisplay, GreyFrameFillsExactlyTheViewport) {
  for (const char* type : {"E", "V"}) {
    SCOPED_TRACE(type);
    display_test::Rig rig(type);
    display::open_tracking_display(rig.state, rig.console);
    const platform::PixelRect v = rig.screen.viewport();
    const int area = (v.x2 + 1) * (v.y2 + 1);
    const int grey = count_colour(rig.screen, 7, 0, 0, v.x2, v.y2);
    const int black = count_colour(rig.screen, 0, 0, 0, v.x2, v.y2);
    EXPECT_EQ(grey + black, area) << "only frame and map colours inside the map";
    EXPECT_GT(black, area / 50) << "the map is drawn";
    for (const display_test::Pixel corner :
         {display_test::Pixel{0, 0}, {v.x2, 0}, {0, v.y2}, {v.x2, v.y2}}) {
      EXPECT_EQ(rig.screen.pixel(corner.x, corner.y), 7) << corner.x << "," << corner.y;
    }
    // Just outside the viewport's right and bottom edges, left of the panel's column.
    EXPECT_EQ(count_colour(rig.screen, 7, v.x2 + 1, 0, v.x2 + 8, v.y2 + 1), 0);
    EXPECT_EQ(count_colour(rig.screen, 7, 0, v.y2 + 1, v.x2 + 1, v.y2 + 1), 0);
  }
}

// In the 4-colour modes the frame is the background; map lines are colour 1, only inside
// the 241 x 181 viewport for "C", stretched over the whole screen otherwise.
TEST(OpenTrackingDisplay, FourColourMapInColourOne) {
  display_test::Rig c("C");
  display::open_tracking_display(c.state, c.console);
  EXPECT_GT(count_colour(c.screen, 1, 0, 0, 240, 180), 0);
  EXPECT_EQ(
      count_colour(c.screen, 1, 241, 0, 319, 199) + count_colour(c.screen, 1, 0, 181, 240, 199), 0);
  EXPECT_EQ(count_colour(c.screen, 2, 0, 0, 319, 199), 0) << "markers' colours are not used";

  display_test::Rig x("X");
  display::open_tracking_display(x.state, x.console);
  EXPECT_GT(count_colour(x.screen, 1, 250, 0, 319, 199), 0) << "the map reaches the right side";
  EXPECT_GT(count_colour(x.screen, 1, 0, 185, 319, 199), 0) << "and the bottom";
}

// The Aleutian lines running beyond 180 degrees west are cut at the left edge.
TEST(OpenTrackingDisplay, MapIsClippedAtTheLeftEdge) {
  display_test::Rig rig("V");
  display::open_tracking_display(rig.state, rig.console);
  const int row = map_pixel(rig.screen, -180, 52.1).y;
  EXPECT_GT(count_colour(rig.screen, 0, 0, row - 1, 0, row + 1), 0);
}

// A rebuild in a mode with viewport clears the viewport only: the track goes, the frame and
// map come back, and text beside the viewport stays.
TEST(OpenTrackingDisplay, RebuildClearsOnlyTheViewport) {
  display_test::Rig rig("V");
  display::open_tracking_display(rig.state, rig.console);
  const platform::Screen fresh = rig.screen;
  rig.console.locate(5, 72);  // right of the viewport, left of the panel
  rig.console.print("K");
  rig.state.orbit_number = 1;
  display::anchor_dot(rig.screen, -100, -60);
  rig.state.sub_lon_deg = -20;
  rig.state.sub_lat_deg = -60;
  display::plot_track_point(rig.state, rig.screen);
  ASSERT_EQ(display_test::map_pixel_colour(rig.screen, -60, -60), display::track_colour("V", 1));

  display::open_tracking_display(rig.state, rig.console);
  EXPECT_EQ(rig.screen.cell(5, 72).ch, 'K');
  for (int y = 0; y <= 445; ++y) {
    for (int x = 0; x <= 560; ++x) {
      ASSERT_EQ(rig.screen.pixel(x, y), fresh.pixel(x, y)) << "at " << x << "," << y;
    }
  }
}

TEST(OpenTrackingDisplay, RebuildWithoutViewportClearsTheWholeScreen) {
  display_test::Rig rig("X");
  display::open_tracking_display(rig.state, rig.console);
  rig.console.locate(5, 1);
  rig.console.print("K");
  display::open_tracking_display(rig.state, rig.console);
  EXPECT_EQ(rig.screen.cell(5, 1).ch, ' ');
}

}  // namespace
