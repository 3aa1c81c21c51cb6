// Track points, orbit colours, anchor dots and locate circles on a bare plot area.
#include "display/track_plot.h"

#include <gtest/gtest.h>

#include <string>

#include "display_rig.h"

namespace {

using display_test::count_colour;
using display_test::map_pixel;
using display_test::map_pixel_colour;

// One latitude for the step tests keeps the track on a single pixel row, so a midpoint or a count
// along that row can show whether a line was drawn.
constexpr float kLat = 10;

// A screen opened for one display type, plus the state to plot from. The previous track point is
// held by the screen's pen and not by this struct, so successive plot() calls continue one
// another.
struct TrackRig {
  platform::Screen screen;
  mission::MissionState state;

  explicit TrackRig(const std::string& type = "V", float orbit = 1) {
    state.display_type = type;
    state.orbit_number = orbit;
    display_test::open_plot_area(screen, type);
  }
  void plot(float lon, float lat = kLat) {
    state.sub_lon_deg = lon;
    state.sub_lat_deg = lat;
    display::plot_track_point(state, screen);
  }
};

// One step of the track from `from` (the pen, set by an anchor dot) to `to`.
struct StepCase {
  float from;
  float to;
  bool joined;
  const char* why;
};

// A step is joined when the new longitude is not below -175 and lies no more than 180 degrees from
// the old one. From -174 to 178 is 352 degrees, so a dot is drawn; from -90 to 89 is 179, so a
// line is. The band is judged by the new point alone, which is why -178 to -175 joins.
TEST(PlotTrackPoint, JoinsNeighboursAndDotsMeridianPassages) {
  const StepCase cases[] = {
      {170, 178, true, "an ordinary step"},
      {178, -178, false, "eastward over the meridian: a wrap-band dot"},
      {-178, -174, true, "the first point out of the band joins the dot"},
      {-178, -175, true, "-175 itself is outside the band"},
      {-177, -176, false, "inside the band every point is a dot"},
      {-174, 178, false, "westward over the meridian: more than 180 degrees apart"},
      {176, -170, false, "a very fast orbit that skips the band"},
      {-90, 89, true, "179 degrees apart is still a line"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.why);
    TrackRig rig;
    display::anchor_dot(rig.screen, c.from, kLat);
    rig.plot(c.to);
    const std::uint8_t colour = display::track_colour("V", 1);
    EXPECT_EQ(map_pixel_colour(rig.screen, c.to, kLat), colour) << "the new point is drawn";
    EXPECT_DOUBLE_EQ(rig.screen.pen_x(), c.to);
    EXPECT_DOUBLE_EQ(rig.screen.pen_y(), kLat);
    // A joined step colours its midpoint. For 178 to -178 the midpoint is longitude 0, where a
    // line across the map would pass.
    const float middle = (c.from + c.to) / 2;
    EXPECT_EQ(map_pixel_colour(rig.screen, middle, kLat) == colour, c.joined)
        << "between " << c.from << " and " << c.to;
  }
}

// 178, then -178 and -174: the track goes on from the dot without a line across the map.
TEST(PlotTrackPoint, EastwardPassageLeavesNoLineAcrossTheMap) {
  TrackRig rig;
  display::anchor_dot(rig.screen, 174, kLat);
  rig.plot(178);
  rig.plot(-178);
  rig.plot(-174);
  const int row = map_pixel(rig.screen, 0, kLat).y;
  const int west = map_pixel(rig.screen, -174, kLat).x;
  const int east = map_pixel(rig.screen, 174, kLat).x;
  // The span leaves out the end pixels at -174 and 174, which belong to the track itself; a line
  // across the map would colour pixels between them.
  EXPECT_EQ(count_colour(rig.screen, display::track_colour("V", 1), west + 1, row, east - 1, row),
            0);
  EXPECT_EQ(map_pixel_colour(rig.screen, -176, kLat), display::track_colour("V", 1));
}

struct ColourCase {
  const char* type;
  float orbit;
  std::uint8_t colour;
};

// The table fits two rules. V and E use 8 plus the orbit modulo 8, so orbit 7 gives 15 and orbit 8
// gives 8. C and X use 1 plus the orbit modulo 3, so orbit 3 gives 1 and orbit 4 gives 2.
TEST(PlotTrackPoint, ColourFollowsTheOrbitNumber) {
  const ColourCase cases[] = {
      {"V", 1, 9}, {"V", 7, 15}, {"V", 8, 8}, {"V", 9, 9}, {"E", 2, 10}, {"E", 16, 8},
      {"C", 1, 2}, {"C", 2, 3},  {"C", 3, 1}, {"C", 6, 1}, {"X", 4, 2},  {"X", 9, 1},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " orbit " + std::to_string(c.orbit));
    EXPECT_EQ(display::track_colour(c.type, c.orbit), c.colour);
    // The step into a new orbit is already drawn in the new orbit's colour.
    TrackRig rig(c.type, c.orbit);
    // The two points are 40 degrees apart and get joined, so longitude 0 tests the colour of the
    // line and not of an end point.
    display::anchor_dot(rig.screen, -20, kLat);
    rig.plot(20);
    EXPECT_EQ(map_pixel_colour(rig.screen, 0, kLat), c.colour);
  }
}

TEST(AnchorDot, DrawsInTheDefaultForegroundAndMovesThePen) {
  for (const char* type : {"E", "V", "C", "X"}) {
    TrackRig rig(type);
    display::anchor_dot(rig.screen, 12.5f, -33);
    EXPECT_EQ(map_pixel_colour(rig.screen, 12.5, -33), rig.screen.info().default_foreground)
        << type;
    EXPECT_DOUBLE_EQ(rig.screen.pen_x(), 12.5);
    EXPECT_DOUBLE_EQ(rig.screen.pen_y(), -33);
  }
}

struct CircleCase {
  const char* type;
  int radius_px;  // 3 degrees of longitude in pixels
};

TEST(LocateCircle, RingOfThreeDegreesAroundThePosition) {
  const CircleCase cases[] = {{"E", 5}, {"V", 5}, {"C", 2}, {"X", 3}};
  for (const CircleCase& c : cases) {
    SCOPED_TRACE(c.type);
    TrackRig rig(c.type);
    const std::uint8_t fg = rig.screen.info().default_foreground;
    rig.state.sub_lon_deg = 0;
    rig.state.sub_lat_deg = 0;
    rig.state.locate_request = 1;
    display::draw_locate_circle(rig.state, rig.screen);
    EXPECT_EQ(rig.state.locate_request, 0);
    const display_test::Pixel centre = map_pixel(rig.screen, 0, 0);
    EXPECT_EQ(rig.screen.pixel(centre.x + c.radius_px, centre.y), fg);
    EXPECT_EQ(rig.screen.pixel(centre.x - c.radius_px, centre.y), fg);
    EXPECT_EQ(rig.screen.pixel(centre.x + c.radius_px + 1, centre.y), 0);
    EXPECT_EQ(rig.screen.pixel(centre.x, centre.y), 0) << "a ring, not a disc";
    EXPECT_DOUBLE_EQ(rig.screen.pen_x(), 0);
    EXPECT_DOUBLE_EQ(rig.screen.pen_y(), 0);

    // A second ring here would fall on the first and go unnoticed. The position therefore moves to
    // longitude 90 for one more call, and the count covers the part of the screen where a ring
    // drawn there would appear.
    display::draw_locate_circle(rig.state, rig.screen);  // no request: nothing more
    rig.state.sub_lon_deg = 90;
    display::draw_locate_circle(rig.state, rig.screen);
    EXPECT_EQ(count_colour(rig.screen, fg, centre.x + 2 * c.radius_px, 0,
                           rig.screen.info().width_px - 1, rig.screen.info().height_px - 1),
              0);
  }
}

// Near the 180th meridian the ring is cut at the viewport's edge and does not go on at
// the other side of the map.
TEST(LocateCircle, CutAtTheEdgesOfTheMap) {
  for (const char* type : {"V", "C", "X"}) {
    // One degree from the meridian is less than the three-degree radius, so part of the ring lies
    // past the edge.
    for (const float lon : {179.0f, -179.0f}) {
      SCOPED_TRACE(std::string(type) + " at " + std::to_string(lon));
      TrackRig rig(type);
      const std::uint8_t fg = rig.screen.info().default_foreground;
      rig.state.sub_lon_deg = lon;
      rig.state.sub_lat_deg = 0;
      rig.state.locate_request = 1;
      display::draw_locate_circle(rig.state, rig.screen);
      const platform::PixelRect view = rig.screen.viewport();
      const int width = rig.screen.info().width_px;
      const int height = rig.screen.info().height_px;
      const int all = count_colour(rig.screen, fg, 0, 0, width - 1, height - 1);
      EXPECT_GT(all, 0);
      // The strip reaches 10 pixels in from the edge. In V the centre is about 2 pixels inside and
      // the radius is 5, so the visible ring fits; when the strip's count equals the full count,
      // nothing was drawn elsewhere.
      const int near_edge = lon > 0
                                ? count_colour(rig.screen, fg, view.x2 - 10, 0, view.x2, view.y2)
                                : count_colour(rig.screen, fg, 0, 0, view.x1 + 10, view.y2);
      EXPECT_EQ(near_edge, all) << "every ring pixel lies inside the viewport, near its own edge";
      const int edge = lon > 0 ? view.x2 : view.x1;
      EXPECT_GT(count_colour(rig.screen, fg, edge, 0, edge, view.y2), 0) << "cut at the edge";
    }
  }
}

}  // namespace
