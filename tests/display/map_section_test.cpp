// Drawing map sections from small map fixtures: polylines, markers, section ends, clipping.
#include "display/map_section.h"

#include <gtest/gtest.h>

#include <array>

#include "display/world_map.h"
#include "display_rig.h"

namespace {

using display_test::map_pixel;
using display_test::map_pixel_colour;

constexpr std::uint8_t kLineColour = 4;  // distinct from the background and the frame

struct SectionRig {
  platform::Screen screen;
  mission::MissionState state;
  display::MapData map;
  display::MapReader reader;

  explicit SectionRig(std::span<const display::MapLine> lines)
      : map(display::parse_map_data(lines)) {
    display_test::open_plot_area(screen, "V");
    state.map_colour = kLineColour;
    display::reset_map_reader(reader, map, lines.front().number);
  }
  void draw() { display::draw_map_section(reader, state, screen); }
  std::uint8_t at(double lon, double lat) const { return map_pixel_colour(screen, lon, lat); }
};

TEST(MapSection, ColourMarkerInsideAPolylineDoesNotBreakIt) {
  constexpr std::array<display::MapLine, 2> lines{{
      {100, " 99,2,0,0,99,3,20,0"},
      {101, " 99,99,99,99"},
  }};
  SectionRig rig(lines);
  rig.draw();
  EXPECT_EQ(rig.at(0, 0), kLineColour);
  EXPECT_EQ(rig.at(10, 0), kLineColour) << "the point after the marker is joined";
  EXPECT_EQ(rig.at(20, 0), kLineColour);
  EXPECT_DOUBLE_EQ(rig.screen.pen_x(), 20);
  EXPECT_EQ(rig.reader.next_item, rig.map.items.size()) << "the section end was the last pair";
}

TEST(MapSection, SinglePointPolylineIsOneDot) {
  constexpr std::array<display::MapLine, 1> lines{{{100, " 30,40,99,99,99,99"}}};
  SectionRig rig(lines);
  rig.draw();
  const display_test::Pixel p = map_pixel(rig.screen, 30, 40);
  EXPECT_EQ(rig.screen.pixel(p.x, p.y), kLineColour);
  EXPECT_EQ(display_test::count_colour(rig.screen, kLineColour, 0, 0, 560, 445), 1);
}

// A colour marker after a closed polyline opens nothing, so the next pen-up ends the
// section; the following call goes on from there and leaves the pen at its last point.
TEST(MapSection, SectionEndsAtPenUpWithNothingOpen) {
  constexpr std::array<display::MapLine, 3> lines{{
      {100, " 0,0,10,0,99,99,99,2,99,99"},
      {101, " 99,3,50,50,60,50,99,99"},
      {102, " 99,99,999,999"},
  }};
  SectionRig rig(lines);
  rig.draw();
  EXPECT_EQ(rig.at(5, 0), kLineColour);
  EXPECT_EQ(rig.at(55, 50), 0) << "the second section is not drawn yet";
  EXPECT_DOUBLE_EQ(rig.screen.pen_x(), 10);
  EXPECT_DOUBLE_EQ(rig.screen.pen_y(), 0);

  rig.draw();
  EXPECT_EQ(rig.at(55, 50), kLineColour);
  EXPECT_DOUBLE_EQ(rig.screen.pen_x(), 60);
  EXPECT_DOUBLE_EQ(rig.screen.pen_y(), 50);
  const display::MapPair next = display::read_map_pair(rig.reader);
  EXPECT_EQ(next.x, display::kMapEndMarker) << "the end marker is still unread";
}

// The Aleutian row runs beyond 180 degrees west: the point there shows nothing, both lines
// to and from it are cut at the left edge, and nothing wraps to the right edge.
TEST(MapSection, PointBeyondTheMapIsClippedAndMovesThePen) {
  constexpr std::array<display::MapLine, 1> lines{
      {{9859, " -177.5,52,-190,52.5,-175,52,99,99,99,99"}}};
  SectionRig rig(lines);
  display::reset_map_reader(rig.reader, rig.map, 9859);
  rig.draw();
  const platform::Screen& s = rig.screen;
  const int row = map_pixel(s, -180, 52.1).y;
  EXPECT_GT(display_test::count_colour(s, kLineColour, 0, row - 1, 0, row + 1), 0)
      << "lines reach the left edge";
  const int right = map_pixel(s, -175, 52).x;
  const int all = display_test::count_colour(s, kLineColour, 0, 0, 560, 445);
  EXPECT_EQ(display_test::count_colour(s, kLineColour, 0, row - 2, right, row + 2), all)
      << "everything drawn lies between the left edge and -175; nothing wraps to the right";
  EXPECT_EQ(rig.at(-175, 52), kLineColour);
  EXPECT_DOUBLE_EQ(s.pen_x(), -175);
}

}  // namespace
