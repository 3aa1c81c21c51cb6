// The footprint over the map against the small circle worked out here on its own (the
// destination-point formula of spherical trigonometry), pixel by pixel, and its share; and
// sound output for any altitude and latitude.
#include "display/sky_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "display/display_modes.h"
#include "display_rig.h"

namespace display_test {
namespace {

using display::display_mode_for;
using display::DisplayMode;
using display::kCoverLabelRow;
using display::kCoverRow;
using display::sky_overlay_colours;
using display::SkyOverlayColours;
using display::update_sky_overlay;

constexpr double kEarthRadiusKm = 6359;  // the model's sphere
constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;
constexpr int kTrueSamples = 20000;

struct Point {
  double x, y;  // pixels
};

// A map point in pixels as the map window lies on the viewport.
Point to_pixels(const platform::PixelRect& v, double lon, double lat) {
  return {v.x1 + (lon + 180) * (v.x2 - v.x1) / 360, v.y2 - (lat + 90) * (v.y2 - v.y1) / 180};
}

// The ring's true course in pixels: the circle of angular radius `radius_deg` about the
// centre, each point taken to -180..180; for a circle about a pole also the map's border
// that closes its band, from where the circle meets the 180th meridian along the map's
// sides and across its top or bottom.
std::vector<Point> true_ring(const platform::PixelRect& v, double lon0, double lat0,
                             double radius_deg) {
  std::vector<Point> points;
  const double phi1 = lat0 * kDeg;
  const double delta = radius_deg * kDeg;
  double seam_lat = 0;  // a band's circle meets the 180th meridian once: where |lon| is largest
  double seam_lon = -1;
  for (int i = 0; i <= kTrueSamples; ++i) {
    const double theta = 2 * kPi * i / kTrueSamples;
    const double phi2 = std::asin(std::sin(phi1) * std::cos(delta) +
                                  std::cos(phi1) * std::sin(delta) * std::cos(theta));
    const double lambda = std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                     std::cos(delta) - std::sin(phi1) * std::sin(phi2));
    const double lon = std::remainder(lon0 + lambda / kDeg, 360.0);
    points.push_back(to_pixels(v, lon, phi2 / kDeg));
    // Where the circle crosses the 180th meridian the map shows it at both edges.
    if (std::fabs(lon) > 179.9) points.push_back(to_pixels(v, -lon, phi2 / kDeg));
    if (std::fabs(lon) > seam_lon) {
      seam_lon = std::fabs(lon);
      seam_lat = phi2 / kDeg;
    }
  }
  const bool north_pole = lat0 + radius_deg > 90;
  const bool south_pole = lat0 - radius_deg < -90;
  if (!north_pole && !south_pole) return points;
  const double pole_lat = north_pole ? 90 : -90;
  for (int x = v.x1; x <= v.x2; ++x)
    points.push_back(to_pixels(v, -180 + 360.0 * (x - v.x1) / (v.x2 - v.x1), pole_lat));
  for (int step = 0; step <= 1000; ++step) {
    const double lat = seam_lat + (pole_lat - seam_lat) * step / 1000;
    points.push_back(to_pixels(v, -180, lat));
    points.push_back(to_pixels(v, 180, lat));
  }
  return points;
}

double distance_to(const std::vector<Point>& points, double x, double y) {
  double best = std::numeric_limits<double>::infinity();
  for (const Point& p : points)
    best = std::min(best, std::max(std::fabs(p.x - x), std::fabs(p.y - y)));
  return best;
}

std::vector<Point> pixels_of(const platform::Screen& screen, std::uint8_t colour) {
  std::vector<Point> out;
  const std::vector<std::uint8_t>& layer = screen.overlay().pixels();
  const auto width = static_cast<std::size_t>(screen.info().width_px);
  for (std::size_t i = 0; i < layer.size(); ++i) {
    if (layer[i] != colour) continue;
    const std::size_t row = i / width;  // whole rows
    out.push_back({static_cast<double>(i - row * width), static_cast<double>(row)});
  }
  return out;
}

struct Shown {
  std::vector<Point> outer, inner;
  std::string label, value;
};

Shown footprint_on(Rig& rig, double lon, double lat, float altitude_km) {
  open_plot_area(rig.screen, rig.state.display_type);
  const DisplayMode& mode = display_mode_for(rig.state.display_type);
  rig.state.panel_col = static_cast<float>(mode.panel_col);
  rig.state.frame_colour = mode.frame_colour;
  rig.state.sub_lon_deg = static_cast<float>(lon);
  rig.state.sub_lat_deg = static_cast<float>(lat);
  rig.state.working_altitude_km = altitude_km;
  rig.state.footprint_on = true;
  update_sky_overlay(rig.state, rig.screen);
  const SkyOverlayColours& colours = sky_overlay_colours(rig.screen.mode());
  const auto rows = rig.screen.text_rows();
  const auto from = [&](int row, int col) {
    const std::string& text = rows[static_cast<std::size_t>(row - 1)];
    return text.size() >= static_cast<std::size_t>(col)
               ? text.substr(static_cast<std::size_t>(col - 1))
               : std::string{};
  };
  return {pixels_of(rig.screen, colours.outer_ring), pixels_of(rig.screen, colours.inner_ring),
          from(kCoverLabelRow, mode.panel_col - 1), from(kCoverRow, mode.panel_col)};
}

// Every ring pixel lies within a pixel of the true circle, and every point of the true
// circle has a ring pixel within a pixel: the ring is where it should be, and whole.
// Where both rings close a band along the same border, the outer one is drawn over the
// inner: `covering` holds the pixels that may stand in for the ring's own.
void expect_ring_matches(const platform::Screen& screen, const std::vector<Point>& shown,
                         const std::vector<Point>& covering, const std::vector<Point>& truth,
                         const std::string& name) {
  ASSERT_FALSE(shown.empty()) << name;
  for (const Point& p : shown) {
    ASSERT_LE(distance_to(truth, p.x, p.y), 1.0 + 1e-9)
        << name << " stray pixel " << p.x << "," << p.y;
  }
  const platform::PixelRect v = screen.viewport();
  for (std::size_t i = 0; i < truth.size(); i += 7) {
    const Point& t = truth[i];
    if (t.x < v.x1 - 0.5 || t.x > v.x2 + 0.5 || t.y < v.y1 - 0.5 || t.y > v.y2 + 0.5) continue;
    ASSERT_LE(distance_to(covering, std::floor(t.x + 0.5), std::floor(t.y + 0.5)), 1.0)
        << name << " gap at " << t.x << "," << t.y;
  }
}

TEST(SkyOverlay, FootprintRingsLieOnTheTrueSmallCirclesAndTheShareIsTheirs) {
  struct Case {
    const char* type;
    double lon, lat;
    float altitude_km;
    double min_elevation_deg;
  };
  const Case cases[] = {
      {"V", -80.6, 28.5, 296.32f, 10},  // the default orbit
      {"V", 0, 82, 1500, 10},           // the outer ring takes in the north pole
      {"E", 177, -20, 2500, 10},        // across the 180th meridian
      {"V", -75, 0, 35785, 10},         // geostationary: a band about both... no, 81 degrees
      {"C", 30, -60, 6000, 25},         // the south pole inside, a higher inner ring
      {"X", -179.5, 45, 800, 5},        // the whole screen is the map
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.type) + " at " + std::to_string(c.lon) + "," +
                             std::to_string(c.lat) + " " + std::to_string(c.altitude_km) + " km";
    Rig rig(c.type);
    rig.state.min_elevation_deg = static_cast<float>(c.min_elevation_deg);
    const Shown shown = footprint_on(rig, c.lon, c.lat, c.altitude_km);
    const double h = c.altitude_km;
    const double outer = std::acos(kEarthRadiusKm / (kEarthRadiusKm + h)) / kDeg;
    const double e = c.min_elevation_deg * kDeg;
    const double inner =
        (std::acos(kEarthRadiusKm * std::cos(e) / (kEarthRadiusKm + h)) - e) / kDeg;
    const platform::PixelRect v = rig.screen.viewport();
    // The centre as the state holds it, in single precision.
    const double lon = rig.state.sub_lon_deg;
    const double lat = rig.state.sub_lat_deg;
    std::vector<Point> both = shown.inner;
    both.insert(both.end(), shown.outer.begin(), shown.outer.end());
    expect_ring_matches(rig.screen, shown.outer, shown.outer, true_ring(v, lon, lat, outer),
                        name + " outer");
    expect_ring_matches(rig.screen, shown.inner, both, true_ring(v, lon, lat, inner),
                        name + " inner");

    EXPECT_EQ(shown.label.substr(0, 5), "COVER") << name;
    ASSERT_EQ(shown.value.substr(4, 1), "%") << name << ": " << shown.value;
    const double share = (1 - std::cos(outer * kDeg)) / 2 * 100;
    EXPECT_NEAR(std::stod(shown.value.substr(0, 4)), share, 0.05 + 1e-6) << name;
  }
}

TEST(SkyOverlay, GeostationaryShareAndItsLimit) {
  Rig rig("V");
  EXPECT_EQ(footprint_on(rig, -75, 0, 35785).value, "42.5%");
  Rig far("E");
  EXPECT_EQ(footprint_on(far, 10, 10, 1e30f).value, "50.0%");  // a hemisphere
}

// Nothing to cover at or below the surface, and never a number that is not one.
TEST(SkyOverlay, SoundForAnyAltitudeAndLatitude) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float kInf = std::numeric_limits<float>::infinity();
  for (const char* type : {"V", "C"}) {
    for (const float altitude :
         {0.0f, -100.0f, -6359.0f, -1e30f, kNaN, -kInf, 1e-3f, 1e30f, kInf}) {
      // A latitude past the pole lies on the far side of it; one that is no number has no
      // place to cover.
      for (const double lat : {90.0, -90.0, 0.0, 89.99, 120.0, -400.0, double{kNaN}}) {
        Rig rig(type);
        const Shown shown = footprint_on(rig, 179.99, lat, altitude);
        const std::string name =
            std::string(type) + " " + std::to_string(altitude) + " km at " + std::to_string(lat);
        const bool above = altitude > 0 && !std::isnan(lat);
        EXPECT_EQ(!shown.outer.empty(), above) << name;
        EXPECT_EQ(shown.label.empty(), !above) << name;
        for (const std::string& row : rig.screen.text_rows()) {
          for (const char* bad : {"nan", "NAN", "inf", "INF", "*"}) {
            EXPECT_EQ(row.find(bad), std::string::npos) << name << ": " << row;
          }
        }
      }
    }
  }
}

TEST(SkyOverlay, ThePictureUnderneathStaysAsDrawn) {
  Rig rig("E");
  open_plot_area(rig.screen, "E");
  rig.screen.filled_box(-180, -90, 180, 90, 7);
  const auto before = rig.screen.pixels();
  const std::vector<std::uint8_t> kept(before.begin(), before.end());
  rig.state.night_on = true;
  footprint_on(rig, 10, 10, 500);
  const auto after = rig.screen.pixels();
  EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.end()), kept);
  EXPECT_TRUE(rig.screen.overlay().has_shade());

  rig.state.footprint_on = rig.state.night_on = false;
  update_sky_overlay(rig.state, rig.screen);
  EXPECT_TRUE(rig.screen.overlay().empty());
}

// The Sun moves a quarter of a degree a minute, a VGA pixel is 0.64 degree wide: the shade
// stands for the middle of a 3-minute step and is computed again only when the mission's
// moment enters the next, and what it shows never depends on the moments shown before.
TEST(SkyOverlay, NightIsComputedAgainOnlyOnceTheSunHasMovedAPixel) {
  Rig rig("V");
  open_plot_area(rig.screen, "V");
  rig.state.frame_colour = 7;
  rig.state.night_on = true;
  rig.state.met_zero_utc_s = 3'937'000'020;  // October 2024, at 20 s past a minute
  constexpr double kStepMin = 3;
  const double zero_min = rig.state.met_zero_utc_s / 60;
  int recomputed = 0;
  std::optional<double> key;
  for (int minute = 0; minute <= 12; ++minute) {
    rig.state.met_total_min = minute;
    update_sky_overlay(rig.state, rig.screen);
    const std::optional<double> now = rig.screen.overlay().shade_key();
    ASSERT_TRUE(now.has_value());
    const double shaded_min = *now * 1440;
    EXPECT_LE(std::fabs(shaded_min - (zero_min + minute)), kStepMin / 2 + 1e-6) << minute;
    if (key != now) ++recomputed;
    key = now;
    // The same as a screen that shows this moment alone.
    Rig fresh("V");
    open_plot_area(fresh.screen, "V");
    fresh.state = rig.state;
    update_sky_overlay(fresh.state, fresh.screen);
    ASSERT_EQ(fresh.screen.overlay().shades(), rig.screen.overlay().shades()) << minute;
  }
  EXPECT_EQ(recomputed, 5);  // at once, then as the moment enters each of 4 more steps
}

}  // namespace
}  // namespace display_test
