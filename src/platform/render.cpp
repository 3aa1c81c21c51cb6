// Screen to RGB: text cells through the 8x16 font, graphics pixels through the palette.
#include "platform/render.h"

#include <array>
#include <cstddef>

#include "platform/font.h"

namespace platform {

namespace {

constexpr int kTextCellH = 16;
constexpr int kCursorRows = 2;  // the underline cursor: the cell's last two pixel rows
constexpr unsigned kLeftmostPixel = 0x80;
constexpr std::size_t kPaletteIndices = 256;

void put_rgb(RgbImage& image, int x, int y, Rgb colour) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                          static_cast<std::size_t>(x)) *
                         3;
  image.rgb[at] = colour.r;
  image.rgb[at + 1] = colour.g;
  image.rgb[at + 2] = colour.b;
}

void render_text(const Screen& screen, RgbImage& image) {
  const VideoModeInfo& mode = screen.info();
  for (int row = 1; row <= mode.text_rows; ++row) {
    for (int col = 1; col <= mode.text_cols; ++col) {
      const TextCell& cell = screen.cell(row, col);
      const auto rows = glyph(kTextCellH, static_cast<unsigned char>(cell.ch));
      const Rgb fg = kPalette16[cell.colour & 15];
      const Rgb bg = kPalette16[0];
      for (int y = 0; y < kTextCellH; ++y) {
        const unsigned bits = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < mode.cell_w; ++x) {
          put_rgb(image, (col - 1) * mode.cell_w + x, (row - 1) * kTextCellH + y,
                  (bits & (kLeftmostPixel >> x)) != 0 ? fg : bg);
        }
      }
    }
  }
}

void render_pixels(const Screen& screen, RgbImage& image) {
  std::array<Rgb, kPaletteIndices> lut{};
  for (std::size_t i = 0; i < lut.size(); ++i) {
    lut[i] = palette_colour(screen.mode(), static_cast<std::uint8_t>(i));
  }
  std::uint8_t* out = image.rgb.data();
  for (const std::uint8_t index : screen.pixels()) {
    const Rgb colour = lut[index];
    *out++ = colour.r;
    *out++ = colour.g;
    *out++ = colour.b;
  }
}

// Text mode draws the cursor in the text colour; over graphics, text is always drawn in
// the mode's foreground colour, so the cursor is too.
void render_cursor(const Screen& screen, RgbImage& image) {
  const VideoModeInfo& mode = screen.info();
  const bool text_mode = screen.mode() == VideoMode::text80x25;
  const int cell_h = text_mode ? kTextCellH : mode.cell_h;
  const Rgb colour =
      palette_colour(screen.mode(), text_mode ? screen.text_colour() : mode.default_foreground);
  const int left = (screen.cursor_col() - 1) * mode.cell_w;
  const int top = (screen.cursor_row() - 1) * cell_h;
  for (int y = cell_h - kCursorRows; y < cell_h; ++y) {
    for (int x = 0; x < mode.cell_w; ++x) put_rgb(image, left + x, top + y, colour);
  }
}

}  // namespace

RgbImage render(const Screen& screen, bool draw_cursor) {
  const VideoModeInfo& mode = screen.info();
  RgbImage image;
  image.width = mode.width_px;
  image.height = mode.height_px;
  image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                   3);
  if (screen.mode() == VideoMode::text80x25) {
    render_text(screen, image);
  } else {
    render_pixels(screen, image);
  }
  if (draw_cursor && screen.cursor_visible()) render_cursor(screen, image);
  return image;
}

}  // namespace platform
