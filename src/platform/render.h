// Turns the emulated screen into RGB pixels: text mode with the 8x16 font at 640x400,
// graphics modes at their native size.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace platform {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top to bottom
};

// draw_cursor: an underline at the text cursor when the screen shows it.
RgbImage render(const Screen& screen, bool draw_cursor = false);

}  // namespace platform
