#include "display/sky_overlay.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/panel_fields.h"
#include "platform/basic_format.h"
#include "platform/clock.h"
#include "sky/footprint.h"
#include "sky/mission_moment.h"
#include "sky/real_track.h"
#include "sky/sun.h"

namespace display {

namespace {

using platform::Shade;

// 16 colours: red and green rings, a yellow Sun; the grey map turns brown in twilight and
// dark blue at night, colours no track, map line or ring uses; the real track in magenta,
// which nothing else uses either. 4 colours: white and magenta rings, a white Sun; the black
// map takes a pattern of cyan dots, the map's colour; the real track white.
constexpr SkyOverlayColours kSixteenColours{4, 2, 14, 6, 1, 5};
constexpr SkyOverlayColours kFourColours{3, 2, 3, 1, 1, 3};

constexpr std::string_view kCoverLabel = "COVER";
constexpr std::string_view kCoverFormat = "##.#";
constexpr std::string_view kPercent = "%";
constexpr double kPercentPerShare = 100;
constexpr std::string_view kRealLabel = "REAL";
// Whole km: the far side of the Earth is 20,015 km away.
constexpr std::string_view kRealDistanceFormat = "#####KM";

// The Sun's sign, the astronomers' circle with a dot, centred on the subsolar point.
constexpr std::array<std::string_view, 7> kSunSignLarge{
    "..###..", ".#...#.", "#.....#", "#..#..#", "#.....#", ".#...#.", "..###..",
};
constexpr std::array<std::string_view, 5> kSunSignSmall{
    ".###.", "#...#", "#.#.#", "#...#", ".###.",
};
// The real object's point now, a cross unlike the Sun's circle.
constexpr std::array<std::string_view, 7> kRealMarkLarge{
    "#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#",
};
constexpr std::array<std::string_view, 5> kRealMarkSmall{
    "#...#", ".#.#.", "..#..", ".#.#.", "#...#",
};

constexpr int kSixteen = 16;  // colours of the EGA and VGA modes

bool sixteen_colours(platform::VideoMode mode) {
  return platform::mode_info(mode).colours == kSixteen;
}

bool sixteen_colours(const platform::Screen& screen) {
  return sixteen_colours(screen.mode());
}

// In the 4-colour mode the shade is a pattern whose density tells night from twilight:
// every other pixel of every other row at night, half as many, staggered, in twilight.
bool in_pattern(Shade shade, int x, int y) {
  if (y % 2 != 0) return false;
  if (shade == Shade::night) return x % 2 == 0;
  return (x + y % 4) % 4 == 0;
}

Shade shade_of(double sun_sine, double twilight_end_sine) {
  if (sun_sine >= 0) return Shade::none;
  return sun_sine >= twilight_end_sine ? Shade::twilight : Shade::night;
}

// The daylight of every pixel of the map window, at its centre: the sine of the Sun's
// elevation against those of the horizon and of civil twilight's end.
std::vector<Shade> shade_map(const platform::Screen& screen, const sky::Direction& sun) {
  const platform::VideoModeInfo& mode = screen.info();
  const platform::PixelRect view = screen.viewport();
  const bool patterned = !sixteen_colours(screen);
  const double twilight_end_sine = std::sin(-sky::kCivilTwilightDepthDeg * sky::kRadiansPerDegree);
  std::vector<Shade> shades(
      static_cast<std::size_t>(mode.width_px) * static_cast<std::size_t>(mode.height_px),
      Shade::none);
  // Per column, the Sun along the place's meridian plane: cos lon * x + sin lon * y.
  std::vector<double> along(static_cast<std::size_t>(view.x2 - view.x1 + 1));
  for (int x = view.x1; x <= view.x2; ++x) {
    const sky::Direction meridian = sky::direction_of({screen.to_window_x(x), 0});
    along[static_cast<std::size_t>(x - view.x1)] = meridian.x * sun.x + meridian.y * sun.y;
  }
  for (int y = view.y1; y <= view.y2; ++y) {
    const sky::Direction parallel = sky::direction_of({0, screen.to_window_y(y)});
    const double cos_lat = parallel.x;
    const double above = parallel.z * sun.z;
    Shade* row = shades.data() + static_cast<std::ptrdiff_t>(y) * mode.width_px;
    for (int x = view.x1; x <= view.x2; ++x) {
      const Shade shade = shade_of(above + cos_lat * along[static_cast<std::size_t>(x - view.x1)],
                                   twilight_end_sine);
      if (shade != Shade::none && (!patterned || in_pattern(shade, x, y))) row[x] = shade;
    }
  }
  return shades;
}

// The frame, the map's ground, darkens; every other colour stays.
platform::ShadeColours shade_colours(const mission::MissionState& state,
                                     const SkyOverlayColours& colours) {
  platform::ShadeColours table{};
  for (auto& shade : table) {
    for (std::size_t c = 0; c < shade.size(); ++c) shade[c] = static_cast<std::uint8_t>(c);
  }
  const auto frame =
      static_cast<std::size_t>(std::lrint(state.frame_colour)) % platform::kPaletteSize;
  table[static_cast<std::size_t>(Shade::twilight)][frame] = colours.twilight_of_frame;
  table[static_cast<std::size_t>(Shade::night)][frame] = colours.night_of_frame;
  return table;
}

// The night is shaded for moments on a grid of whole minutes, each step long enough for the
// Sun to move west by more than a pixel, and for the middle of the step the moment lies in:
// it is computed again only once the Sun has moved by a pixel, it is never more than half a
// step off, and it is the same on every host, whichever cycles they show.
constexpr double kSunDegPerMinute = sky::kFullTurnDeg / platform::kMinutesPerDay;

double shade_step_min(const platform::Screen& screen) {
  const platform::PixelRect view = screen.viewport();
  const double pixel_deg =
      std::fabs(screen.to_window_x(view.x2) - screen.to_window_x(view.x1)) / (view.x2 - view.x1);
  return std::floor(pixel_deg / kSunDegPerMinute) + 1;
}

sky::UtcMoment shade_moment(sky::UtcMoment moment, double step_min) {
  const double minutes = moment.serial_days * platform::kMinutesPerDay;
  const double middle = (std::floor(minutes / step_min) + 0.5) * step_min;
  return {middle / platform::kMinutesPerDay};
}

// Drawn from its rows as data: unrolled over a constant sign the loop would cost the page
// more than all the rest of the overlay.
[[gnu::noinline]] void draw_sign(platform::Screen& screen, std::span<const std::string_view> sign,
                                 int cx, int cy, std::uint8_t colour) {
  const int half = static_cast<int>(sign.size() / 2);
  for (std::size_t row = 0; row < sign.size(); ++row) {
    for (std::size_t col = 0; col < sign[row].size(); ++col) {
      if (sign[row][col] != '#') continue;
      screen.overlay_pixel(cx - half + static_cast<int>(col), cy - half + static_cast<int>(row),
                           colour);
    }
  }
}

void draw_sign_at(platform::Screen& screen, std::span<const std::string_view> sign,
                  const sky::GeoPoint& at, std::uint8_t colour) {
  const int cx = static_cast<int>(std::floor(screen.to_pixel_x(at.lon_deg) + 0.5));
  const int cy = static_cast<int>(std::floor(screen.to_pixel_y(at.lat_deg) + 0.5));
  draw_sign(screen, sign, cx, cy, colour);
}

void show_night(const mission::MissionState& state, platform::Screen& screen,
                const SkyOverlayColours& colours) {
  const sky::UtcMoment moment = sky::mission_moment(state);
  if (!std::isfinite(moment.serial_days)) {
    screen.clear_overlay_shade();
    return;
  }
  const sky::UtcMoment shaded = shade_moment(moment, shade_step_min(screen));
  if (screen.overlay().shade_key() != shaded.serial_days) {
    screen.set_overlay_shade(shade_map(screen, sky::sun_direction(shaded)),
                             shade_colours(state, colours), shaded.serial_days);
  }
  // The sign is cheap: it stands where the Sun is overhead now.
  const std::span<const std::string_view> sign =
      sixteen_colours(screen) ? std::span<const std::string_view>(kSunSignLarge) : kSunSignSmall;
  draw_sign_at(screen, sign, sky::subsolar_point(moment), colours.sun_sign);
}

void draw_joined(platform::Screen& screen, std::span<const sky::GeoPoint> points,
                 std::uint8_t colour) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    const sky::GeoPoint& from = points[i - 1];
    const sky::GeoPoint& to = points[i];
    screen.overlay_line(from.lon_deg, from.lat_deg, to.lon_deg, to.lat_deg, colour);
  }
}

void draw_ring(platform::Screen& screen, const sky::FootprintRing& ring, std::uint8_t colour) {
  for (const sky::RingPiece& piece : ring.pieces) draw_joined(screen, piece.points, colour);
}

int panel_column(const mission::MissionState& state) {
  // Set by open_tracking_display before any tracking output.
  assert(state.panel_col >= 2 && state.panel_col <= 80);
  return static_cast<int>(platform::round_half_even(state.panel_col));
}

// The track a revolution either side, the point now, and in the panel how far the model's
// point is from it.
void show_real_track(const mission::MissionState& state, platform::Screen& screen,
                     const sky::RealObject& object, const SkyOverlayColours& colours) {
  const sky::UtcMoment moment = sky::mission_moment(state);
  const sky::RealTrack track = sky::real_track_around(object, moment);
  for (const std::vector<sky::GeoPoint>& piece : track.pieces) {
    draw_joined(screen, piece, colours.real_track);
  }
  if (!track.now) return;  // no position from the elements now
  const std::span<const std::string_view> mark =
      sixteen_colours(screen) ? std::span<const std::string_view>(kRealMarkLarge) : kRealMarkSmall;
  draw_sign_at(screen, mark, *track.now, colours.real_track);
  const sky::GeoPoint model{state.sub_lon_deg, state.sub_lat_deg};
  if (!std::isfinite(model.lon_deg) || !std::isfinite(model.lat_deg)) return;
  const double distance_km =
      sky::central_angle_rad(sky::direction_of(model), sky::direction_of(*track.now)) *
      kDistanceEarthRadiusKm;
  const int panel_col = panel_column(state);
  screen.overlay_text(kRealLabelRow, panel_col - 1, kRealLabel);
  screen.overlay_text(kRealRow, panel_col,
                      formatted_text(kRealDistanceFormat, static_cast<float>(distance_km)));
}

void show_footprint(const mission::MissionState& state, platform::Screen& screen,
                    const SkyOverlayColours& colours) {
  const std::optional<sky::Footprint> footprint = sky::footprint_around(
      {state.sub_lon_deg, state.sub_lat_deg}, state.working_altitude_km, state.min_elevation_deg);
  if (!footprint) return;  // at or below the surface: nothing to cover
  draw_ring(screen, footprint->inner, colours.inner_ring);
  draw_ring(screen, footprint->outer, colours.outer_ring);  // whole, over the inner one
  const int panel_col = panel_column(state);
  const auto percent = static_cast<float>(footprint->covered_share * kPercentPerShare);
  screen.overlay_text(kCoverLabelRow, panel_col - 1, kCoverLabel);
  screen.overlay_text(kCoverRow, panel_col,
                      formatted_text(kCoverFormat, percent) + std::string(kPercent));
}

}  // namespace

const SkyOverlayColours& sky_overlay_colours(platform::VideoMode mode) {
  return sixteen_colours(mode) ? kSixteenColours : kFourColours;
}

void update_sky_overlay(const mission::MissionState& state, platform::Screen& screen,
                        const sky::RealObject* object) {
  if (screen.mode() == platform::VideoMode::text80x25) return;  // no map to draw over
  const SkyOverlayColours& colours = sky_overlay_colours(screen.mode());
  screen.clear_overlay_pixels();
  screen.clear_overlay_text();
  if (state.night_on) {
    show_night(state, screen, colours);
  } else {
    screen.clear_overlay_shade();
  }
  if (state.real_track_on && object != nullptr) show_real_track(state, screen, *object, colours);
  if (state.footprint_on) show_footprint(state, screen, colours);
}

}  // namespace display
