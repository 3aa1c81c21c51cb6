// Screen to RGB: text cells through the 8x16 font, graphics pixels through the palette.
#include "platform/render.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/font.h"

namespace platform {

namespace {

constexpr int kTextCellH = 16;
constexpr int kCursorRows = 2;  // the underline cursor: the cell's last two pixel rows
constexpr unsigned kLeftmostPixel = 0x80;
constexpr std::size_t kPaletteIndices = 256;
constexpr std::uint8_t kBackground = 0;  // under text over graphics

// Where the pixels go: three bytes each, or one 32-bit word.
struct Rgb24Out {
  std::uint8_t* data;
  std::size_t pitch;  // pixels per row

  void put(int x, int y, Rgb colour) const {
    std::uint8_t* at =
        data + (static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x)) * 3;
    at[0] = colour.r;
    at[1] = colour.g;
    at[2] = colour.b;
  }
};

// One 32-bit word per pixel, as Pack makes it from the colour.
template <typename Pack>
struct Word32Out {
  std::uint32_t* data;
  std::size_t pitch;

  static std::uint32_t word(Rgb colour) { return Pack::word(colour); }
  void put(int x, int y, Rgb colour) const {
    data[static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x)] = word(colour);
  }
};

struct XrgbPack {
  static std::uint32_t word(Rgb colour) {
    return std::uint32_t{colour.r} << 16 | std::uint32_t{colour.g} << 8 | colour.b;
  }
};

// The bytes in memory order, whatever the machine's byte order.
struct RgbaPack {
  static std::uint32_t word(Rgb colour) {
    const std::array<std::uint8_t, 4> bytes{colour.r, colour.g, colour.b, kOpaque};
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data(), sizeof word);
    return word;
  }
  static constexpr std::uint8_t kOpaque = 0xff;
};

template <typename Out>
void render_text(const Screen& screen, const Out& out) {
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
          out.put((col - 1) * mode.cell_w + x, (row - 1) * kTextCellH + y,
                  (bits & (kLeftmostPixel >> x)) != 0 ? fg : bg);
        }
      }
    }
  }
}

// One palette lookup per pixel, through a table of the mode's colours; `pixels` holds the
// mode's palette indices, row by row.
void render_pixels(const Screen& screen, std::span<const std::uint8_t> pixels,
                   const Rgb24Out& out) {
  std::array<Rgb, kPaletteIndices> lut{};
  for (std::size_t i = 0; i < lut.size(); ++i) {
    lut[i] = palette_colour(screen.mode(), static_cast<std::uint8_t>(i));
  }
  const VideoModeInfo& mode = screen.info();
  const auto width = static_cast<std::size_t>(mode.width_px);
  for (int y = 0; y < mode.height_px; ++y) {
    const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < mode.width_px; ++x) out.put(x, y, lut[in[x]]);
  }
}

// The window's and the page's case, once per frame: whole words from a table of the
// mode's colours.
template <typename Pack>
void render_pixels(const Screen& screen, std::span<const std::uint8_t> pixels,
                   const Word32Out<Pack>& out) {
  std::array<std::uint32_t, kPaletteIndices> lut{};
  for (std::size_t i = 0; i < lut.size(); ++i) {
    lut[i] = Pack::word(palette_colour(screen.mode(), static_cast<std::uint8_t>(i)));
  }
  const VideoModeInfo& mode = screen.info();
  const auto width = static_cast<std::size_t>(mode.width_px);
  for (int y = 0; y < mode.height_px; ++y) {
    const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(y) * width;
    std::uint32_t* row = out.data + static_cast<std::size_t>(y) * out.pitch;
    for (std::size_t x = 0; x < width; ++x) row[x] = lut[in[x]];
  }
}

// The palette indices the screen shows: the overlay's pixels, else the shade's colour of the
// faithful one; then its text cells, drawn as text over graphics is.
std::vector<std::uint8_t> composed_indices(const Screen& screen) {
  const ScreenOverlay& overlay = screen.overlay();
  const std::span<const std::uint8_t> faithful = screen.pixels();
  std::vector<std::uint8_t> shown(faithful.begin(), faithful.end());
  if (overlay.has_shade()) {
    const std::vector<Shade>& shades = overlay.shades();
    const ShadeColours& colours = overlay.shade_colours();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shades[i] != Shade::none) {
        shown[i] = colours[static_cast<std::size_t>(shades[i])][shown[i] % kPaletteSize];
      }
    }
  }
  if (overlay.has_pixels()) {
    const std::vector<std::uint8_t>& over = overlay.pixels();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (over[i] != ScreenOverlay::kClear) shown[i] = over[i];
    }
  }
  if (!overlay.has_text()) return shown;
  const VideoModeInfo& mode = screen.info();
  const auto width = static_cast<std::size_t>(mode.width_px);
  const auto cols = static_cast<std::size_t>(mode.text_cols);
  const std::vector<char>& text = overlay.text();
  for (std::size_t index = 0; index < text.size(); ++index) {
    if (text[index] == ScreenOverlay::kNoText) continue;
    const std::span<const std::uint8_t> rows =
        glyph(mode.cell_h, static_cast<unsigned char>(text[index]));
    std::uint8_t* cell = shown.data() +
                         index / cols * static_cast<std::size_t>(mode.cell_h) * width +
                         index % cols * static_cast<std::size_t>(mode.cell_w);
    for (int y = 0; y < mode.cell_h; ++y, cell += width) {
      const unsigned bits = rows.empty() ? 0U : rows[static_cast<std::size_t>(y)];
      for (int x = 0; x < mode.cell_w; ++x) {
        cell[x] = (bits & (kLeftmostPixel >> x)) != 0 ? mode.default_foreground : kBackground;
      }
    }
  }
  return shown;
}

// Text mode draws the cursor in the text colour; over graphics, text is always drawn in
// the mode's foreground colour, so the cursor is too.
template <typename Out>
void render_cursor(const Screen& screen, const Out& out) {
  const VideoModeInfo& mode = screen.info();
  const bool text_mode = screen.mode() == VideoMode::text80x25;
  const int cell_h = text_mode ? kTextCellH : mode.cell_h;
  const Rgb colour =
      palette_colour(screen.mode(), text_mode ? screen.text_colour() : mode.default_foreground);
  const int left = (screen.cursor_col() - 1) * mode.cell_w;
  const int top = (screen.cursor_row() - 1) * cell_h;
  for (int y = cell_h - kCursorRows; y < cell_h; ++y) {
    for (int x = 0; x < mode.cell_w; ++x) out.put(left + x, top + y, colour);
  }
}

template <typename Out>
void render_to(const Screen& screen, bool draw_cursor, const Out& out) {
  if (screen.mode() == VideoMode::text80x25) {
    render_text(screen, out);
  } else if (!screen.overlay().empty()) {
    render_pixels(screen, composed_indices(screen), out);
  } else {
    render_pixels(screen, screen.pixels(), out);
  }
  if (draw_cursor && screen.cursor_visible()) render_cursor(screen, out);
}

}  // namespace

RenderSize render_size(const Screen& screen) {
  const VideoModeInfo& mode = screen.info();
  return {mode.width_px, mode.height_px};
}

RgbImage render(const Screen& screen, bool draw_cursor) {
  const RenderSize size = render_size(screen);
  RgbImage image;
  image.width = size.width;
  image.height = size.height;
  image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                   3);
  render_to(screen, draw_cursor, Rgb24Out{image.rgb.data(), static_cast<std::size_t>(image.width)});
  return image;
}

void render_xrgb(const Screen& screen, bool draw_cursor, std::uint32_t* out, int pitch) {
  render_to(screen, draw_cursor, Word32Out<XrgbPack>{out, static_cast<std::size_t>(pitch)});
}

void render_rgba(const Screen& screen, bool draw_cursor, std::uint32_t* out, int pitch) {
  render_to(screen, draw_cursor, Word32Out<RgbaPack>{out, static_cast<std::size_t>(pitch)});
}

}  // namespace platform
