// The PC display modes the program uses, their geometry and palettes.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

enum class VideoMode : std::uint8_t { text80x25, ega640x350, vga640x480, cga320x200 };

struct VideoModeInfo {
  VideoMode mode;
  int width_px;  // text mode: the size it is rendered at with the 8x16 font
  int height_px;
  int colours;
  int text_cols;
  int text_rows;
  int cell_w;
  int cell_h;
  std::uint8_t default_foreground;  // the mode's highest colour; text mode: light grey
  double pixel_aspect;  // circle y radius / x radius in pixels, so that circles look round on 4:3
};

// clang-format off
inline constexpr std::array<VideoModeInfo, 4> kVideoModes{{
  //  mode                    w    h    colours cols rows cw  ch  fg  aspect
  {VideoMode::text80x25,    640, 400,  16,     80,  25,  8, 16,  7, 1.0},
  {VideoMode::ega640x350,   640, 350,  16,     80,  25,  8, 14, 15, (4.0 / 3.0) * 350.0 / 640.0},
  {VideoMode::vga640x480,   640, 480,  16,     80,  30,  8, 16, 15, (4.0 / 3.0) * 480.0 / 640.0},
  {VideoMode::cga320x200,   320, 200,   4,     40,  25,  8,  8,  3, (4.0 / 3.0) * 200.0 / 320.0},
}};
// clang-format on

constexpr const VideoModeInfo& mode_info(VideoMode mode) {
  return kVideoModes[static_cast<std::size_t>(mode)];
}

struct Rgb {
  std::uint8_t r, g, b;
};

// The standard 16-colour PC palette (text mode and the 16-colour graphics modes).
// clang-format off
inline constexpr std::array<Rgb, 16> kPalette16{{
  {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
  {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
  {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
  {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// The 4-colour mode: black, cyan, magenta, white (the bright palette).
inline constexpr std::array<Rgb, 4> kPalette4{{
  {0x00, 0x00, 0x00}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF},
}};
// clang-format on

constexpr Rgb palette_colour(VideoMode mode, std::uint8_t index) {
  return mode_info(mode).colours == 4 ? kPalette4[index & 3] : kPalette16[index & 15];
}

}  // namespace platform
