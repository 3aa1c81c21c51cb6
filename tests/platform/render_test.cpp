// Screen to RGB: the text font, the palettes and the cursor underline.
#include "platform/render.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/font.h"

namespace platform {
namespace {

// The bytes lie row after row, three to a pixel with no padding, so pixel (5, 6) of a 640 wide
// image starts at (6 * 640 + 5) * 3 = 11535. Nothing is range-checked; callers must keep x and y
// inside the image.
Rgb rgb_at(const RgbImage& image, int x, int y) {
  const auto at = static_cast<std::size_t>((y * image.width + x) * 3);
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

bool same(Rgb a, Rgb b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST(Render, TextCellsUseTheFontInTheirColour) {
  Screen screen;
  // Row and column count from 1: row 2, column 3 is the cell whose top left pixel is (16, 16).
  screen.locate(2, 3);
  screen.set_text_colour(15);
  screen.put_char('A');
  screen.set_text_colour(7);
  screen.put_char('g');
  const RgbImage image = render(screen);
  // The size is asserted, not just expected, because the pixel reads below index by it: 80 columns
  // of 8 pixels and 25 rows of 16.
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  struct Cell {
    char ch;
    int col;
    Rgb colour;
  };
  int ink = 0;
  for (const Cell c : {Cell{'A', 3, kPalette16[15]}, Cell{'g', 4, kPalette16[7]}}) {
    const auto rows = glyph(16, static_cast<unsigned char>(c.ch));
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        // The highest bit of a glyph row is its leftmost pixel: x = 0 tests 0x80 and x = 7 tests
        // 0x01.
        const bool on = (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
        ink += on;
        ASSERT_TRUE(same(rgb_at(image, (c.col - 1) * 8 + x, 16 + y), on ? c.colour : kPalette16[0]))
            << c.ch << " at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(ink, 20);  // the glyphs are not blank
}

TEST(Render, GraphicsModesGoThroughTheirPalette) {
  struct Case {
    VideoMode mode;
    std::uint8_t colour;
    Rgb expected;
  };
  // The two CGA cases show that the mode takes part in choosing the colour: there 1 is cyan and 2
  // is magenta.
  for (const Case c : {Case{VideoMode::vga640x480, 9, {0x55, 0x55, 0xFF}},
                       Case{VideoMode::ega640x350, 7, {0xAA, 0xAA, 0xAA}},
                       Case{VideoMode::cga320x200, 1, {0x55, 0xFF, 0xFF}},
                       Case{VideoMode::cga320x200, 2, {0xFF, 0x55, 0xFF}}}) {
    Screen screen;
    screen.set_mode(c.mode);
    screen.dot(5, 6, c.colour);
    const RgbImage image = render(screen);
    EXPECT_EQ(image.width, screen.info().width_px);
    EXPECT_EQ(image.height, screen.info().height_px);
    EXPECT_TRUE(same(rgb_at(image, 5, 6), c.expected));
    // The right-hand neighbour must stay black, so a dot does not spread sideways.
    EXPECT_TRUE(same(rgb_at(image, 6, 6), Rgb{0, 0, 0}));
  }
}

TEST(Render, CursorIsAnUnderlineWhenShown) {
  Screen screen;
  screen.set_text_colour(15);
  screen.locate(3, 10);
  // The cursor cell at row 3, column 10 starts at pixel (72, 32).
  const int left = 9 * 8;
  const int top = 2 * 16;
  // The cell holds no character, so a pixel in it that is not black can only come from the cursor.
  // The lambda checks the place and colour of such pixels and returns their number.
  const auto underline_lit = [&](const RgbImage& image) {
    int lit = 0;
    for (int y = top; y < top + 16; ++y) {
      for (int x = left; x < left + 8; ++x) {
        if (!same(rgb_at(image, x, y), Rgb{0, 0, 0})) {
          EXPECT_GE(y, top + 14) << "only the last two rows";
          EXPECT_TRUE(same(rgb_at(image, x, y), kPalette16[15]));
          ++lit;
        }
      }
    }
    return lit;
  };
  // The underline needs both the screen's own visible flag and the argument to render; this call
  // and the next leave out one of them in turn.
  EXPECT_EQ(underline_lit(render(screen, true)), 0);  // hidden
  screen.set_cursor_visible(true);
  EXPECT_EQ(underline_lit(render(screen, false)), 0);
  // Eight pixels across in two rows make 16.
  EXPECT_EQ(underline_lit(render(screen, true)), 16);
}

// The window's and the page's 32-bit words hold the very colours of the RGB image, pixel
// for pixel, in every mode, with text over graphics and the cursor; words past a row's end
// stay as they were.
TEST(Render, WordsHoldTheImagesColours) {
  // The buffer's rows are wider than the picture by this much, so a renderer that took the width
  // for the pitch would put its rows in the wrong place.
  constexpr int kPad = 3;
  constexpr std::uint32_t kUntouched = 0xDEADBEEF;
  using Renderer = void (*)(const Screen&, bool, std::uint32_t*, int);
  // Pairs a renderer with a separate conversion of an RGB colour, so the words are not checked
  // against the renderer's own arithmetic.
  struct Format {
    const char* name;
    Renderer render_words;
    std::array<std::uint8_t, 4> (*bytes)(Rgb);  // the word's bytes in memory
  };
  // Copying the memory compares the bytes as they lie there, which suits both a format defined by
  // word value and one defined by byte order.
  const auto word_bytes = [](std::uint32_t word) {
    std::array<std::uint8_t, 4> bytes{};
    std::memcpy(bytes.data(), &word, sizeof word);
    return bytes;
  };
  const Format formats[] = {
      {"xrgb", render_xrgb,
       [](Rgb c) {
         // Red sits in bits 16 to 23 and the top byte is zero: {0x55, 0xFF, 0xFF} becomes
         // 0x0055FFFF. Its order in memory follows the machine.
         const std::uint32_t word = std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
         std::array<std::uint8_t, 4> bytes{};
         std::memcpy(bytes.data(), &word, sizeof word);
         return bytes;
       }},
      {"rgba", render_rgba,
       [](Rgb c) {
         // Here the order in memory is fixed on any machine, with the fourth byte at 0xff.
         return std::array<std::uint8_t, 4>{c.r, c.g, c.b, 0xff};
       }},
  };
  for (const Format& format : formats) {
    for (const VideoMode mode : {VideoMode::text80x25, VideoMode::vga640x480, VideoMode::ega640x350,
                                 VideoMode::cga320x200}) {
      Screen screen;
      screen.set_mode(mode);
      screen.set_text_colour(14);
      screen.locate(2, 3);
      screen.write("Ag 7");
      screen.dot(5, 6, 3);
      // In the VGA mode this pixel lies in the cell at row 2, column 3, so the dot goes over the
      // letter A.
      screen.dot(17, 20, 12);
      screen.set_cursor_visible(true);
      const RgbImage image = render(screen, true);
      const RenderSize size = render_size(screen);
      // The loops below use this size to index the image, so a mismatch has to stop the test here.
      ASSERT_EQ(size.width, image.width);
      ASSERT_EQ(size.height, image.height);
      const int pitch = size.width + kPad;
      // Filling the buffer first reveals picture words that were left out as well as padding words
      // that were written.
      std::vector<std::uint32_t> words(static_cast<std::size_t>(pitch * size.height), kUntouched);
      format.render_words(screen, true, words.data(), pitch);
      // Differences are counted and reported once per format and mode, not once per pixel.
      int differing = 0;
      int coloured = 0;
      for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < pitch; ++x) {
          const std::uint32_t word = words[static_cast<std::size_t>(y * pitch + x)];
          // Padding has no pixel in the image, so it is checked against the fill value and rgb_at
          // is not called for it.
          if (x >= size.width) {
            differing += word != kUntouched;
            continue;
          }
          const Rgb c = rgb_at(image, x, y);
          differing += word_bytes(word) != format.bytes(c);
          coloured += c.r != 0 || c.g != 0 || c.b != 0;
        }
      }
      EXPECT_EQ(differing, 0) << format.name << " " << static_cast<int>(mode);
      EXPECT_GT(coloured, 40) << static_cast<int>(mode);  // glyphs, cursor and dots were drawn
    }
  }
}

}  // namespace
}  // namespace platform
