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

// The same picture as 32-bit words 0x00RRGGBB, the format a display takes without
// converting, into `out`: rows top to bottom, `pitch` words apart, at least as many rows
// and columns as the mode has pixels (text mode 640x400).
void render_xrgb(const Screen& screen, bool draw_cursor, std::uint32_t* out, int pitch);

// The same picture as bytes R, G, B, 255 per pixel, the order a canvas takes, into `out`:
// rows top to bottom, `pitch` pixels apart, as for render_xrgb.
void render_rgba(const Screen& screen, bool draw_cursor, std::uint32_t* out, int pitch);

// The size in pixels render, render_xrgb and render_rgba give for the screen's mode.
struct RenderSize {
  int width;
  int height;
};
RenderSize render_size(const Screen& screen);

}  // namespace platform
