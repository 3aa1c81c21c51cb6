// The four display types and everything the tracking display takes from them: graphics
// mode, plot viewport, the display-mode values kept in the mission state and the rule for
// the track colour. One table; the code looks a row up and never tests the type itself.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/screen.h"
#include "platform/video_modes.h"

namespace display {

// Track colour of orbit n: (n MOD modulus) + offset.
struct TrackColourRule {
  int modulus;
  int offset;
};

struct DisplayMode {
  char display_type;  // '\0': the row for every other display type
  platform::VideoMode video_mode;
  bool has_viewport;  // false: the map window covers the whole screen
  platform::PixelRect viewport;
  std::uint8_t frame_colour;
  std::uint8_t map_colour;
  int panel_col;
  int bottom_row;
  TrackColourRule track_colours;
  bool shows_launch_line;  // the panel's launch line under the map
};

inline constexpr TrackColourRule kSixteenColourTrack{8, 8};  // colours 8 to 15
inline constexpr TrackColourRule kFourColourTrack{3, 1};     // colours 1 to 3

// Looked up in this order; the last row takes every other display type.
// clang-format off
inline constexpr std::array<DisplayMode, 4> kDisplayModes{{
  // type video mode                      viewport               frame map col row track colours        launch line
  {'E',  platform::VideoMode::ega640x350, true,  {0, 0, 560, 320},  7,   0,  73, 24, kSixteenColourTrack, true},
  {'V',  platform::VideoMode::vga640x480, true,  {0, 0, 560, 445},  7,   0,  73, 29, kSixteenColourTrack, true},
  {'C',  platform::VideoMode::cga320x200, true,  {0, 0, 240, 180},  0,   1,  33, 24, kFourColourTrack,    false},
  {'\0', platform::VideoMode::cga320x200, false, {},                0,   1,  33, 24, kFourColourTrack,    true},
}};
// clang-format on

// The row for a display type (its first character counts; empty is "any other").
constexpr const DisplayMode& display_mode_for(std::string_view display_type) {
  const char type = display_type.empty() ? '\0' : display_type.front();
  for (std::size_t i = 0; i + 1 < kDisplayModes.size(); ++i) {
    if (kDisplayModes[i].display_type == type) return kDisplayModes[i];
  }
  return kDisplayModes.back();
}

// The panel's column lies outside the plot viewport, so no track line reaches the ends of
// its rows (a value too long for its row is cut at the screen's edge).
constexpr bool panel_clear_of_track(std::string_view display_type) {
  return display_mode_for(display_type).has_viewport;
}

// The map window: longitude and latitude in degrees, y upward.
inline constexpr double kMapWest = -180;
inline constexpr double kMapSouth = -90;
inline constexpr double kMapEast = 180;
inline constexpr double kMapNorth = 90;

}  // namespace display
