// The overlay: shown over the faithful picture by every read-out for presentation, never
// mixed into the pixels and cells the program drew.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render.h"
#include "platform/screen.h"

namespace platform {
namespace {

// The three colours differ from one another and from the black background, so a pixel's colour
// tells which drawing it came from.
constexpr std::uint8_t kFrame = 7;
constexpr std::uint8_t kTrack = 12;
constexpr std::uint8_t kOver = 4;

// A map-like VGA screen: grey frame in a viewport, a track line, a panel word beside it.
Screen map_screen() {
  Screen screen;
  // The mode has to come first, because changing to another mode drops the viewport and the
  // window.
  screen.set_mode(VideoMode::vga640x480);
  screen.set_viewport(0, 0, 560, 445);
  screen.set_window(-180, -90, 180, 90);
  screen.filled_box(-180, -90, 180, 90, kFrame);
  // The dot leaves the pen at its position, and line_to draws from there.
  screen.dot(-100, -20, kTrack);
  screen.line_to(60, 40, kTrack);
  // Column 72 starts at pixel 71 * 8 = 568, to the right of the viewport's last column 560, so the
  // word stands clear of the map.
  screen.locate(13, 72);
  screen.write("PERIOD");
  return screen;
}

// Copies the pixels into a vector of its own, so a picture taken before a change can be compared
// with the screen after it.
std::vector<std::uint8_t> faithful(const Screen& screen) {
  const auto pixels = screen.pixels();
  return {pixels.begin(), pixels.end()};
}

// Takes the pixel's index, y * width + x, which also indexes the screen's pixels and the overlay's
// layer.
Rgb rgb_at(const RgbImage& image, std::size_t index) {
  return {image.rgb[index * 3], image.rgb[index * 3 + 1], image.rgb[index * 3 + 2]};
}

bool same(Rgb a, Rgb b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST(ScreenOverlay, PixelsAreShownOverThePictureWhichStaysAsDrawn) {
  Screen screen = map_screen();
  const std::vector<std::uint8_t> before = faithful(screen);
  // Rendered before anything is laid over, this is the reference both for the uncovered pixels and
  // for the picture after clear_overlay.
  const RgbImage plain = render(screen);
  // The line's ends are in window coordinates, like line_to's, while overlay_pixel below takes
  // pixels.
  screen.overlay_line(-170, 80, 170, -80, kOver);  // crosses the track and the frame
  screen.overlay_pixel(600, 10, kOver);            // outside the viewport: dropped
  EXPECT_EQ(faithful(screen), before);
  EXPECT_EQ(screen.pixel(600, 10), 0);

  const RgbImage shown = render(screen);
  const std::vector<std::uint8_t>& over = screen.overlay().pixels();
  std::size_t drawn = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const bool is_over = over[i] != ScreenOverlay::kClear;
    drawn += is_over;
    // An overlay pixel wins over whatever was drawn beneath it; kClear lets the picture through.
    const Rgb expected = is_over ? kPalette16[kOver] : rgb_at(plain, i);
    ASSERT_TRUE(same(rgb_at(shown, i), expected)) << "pixel " << i;
  }
  // The line spans 340 of the window's 360 units, about 340 * 560 / 360 = 529 columns, and lights
  // at least one pixel in each.
  EXPECT_GT(drawn, 500U);  // the line runs across the map

  // The window's and the page's words show the same picture.
  std::vector<std::uint32_t> xrgb(before.size());
  std::vector<std::uint32_t> rgba(before.size());
  // The pitch equals the mode's width, so the words have no padding and share the index i with the
  // image.
  render_xrgb(screen, false, xrgb.data(), 640);
  render_rgba(screen, false, rgba.data(), 640);
  for (std::size_t i = 0; i < before.size(); ++i) {
    const Rgb c = rgb_at(shown, i);
    ASSERT_EQ(xrgb[i], std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b) << i;
    std::uint8_t bytes[4];
    std::memcpy(bytes, &rgba[i], sizeof bytes);
    ASSERT_TRUE(same({bytes[0], bytes[1], bytes[2]}, c) && bytes[3] == 0xff) << i;
  }

  screen.clear_overlay();
  // Taking the overlay away has to bring back the earlier picture byte for byte.
  EXPECT_EQ(render(screen).rgb, plain.rgb);
}

// The overlay's lines are the screen's lines: the same mapping, clipping and steps.
TEST(ScreenOverlay, LinesLightThePixelsLineToWould) {
  struct Segment {
    double x0, y0, x1, y1;
  };
  // Some of these are shorter than a pixel: from -10 to -9.5 is 0.5 * 560 / 360 = 0.8 of a column.
  // The one starting at 1e300 tries the clipping with huge numbers.
  const Segment segments[] = {
      {-10, 5, -9.5, 5.2},    {0, 0, 3, 1},       {179.9, 0, -179.9, 1},  // a map's width
      {-200, -100, 200, 95},  {170, 85, 185, 91}, {-180, 90, 180, 90},    // off and along edges
      {10, -90, 10.4, -89.7}, {1e300, 0, 5, 5},
  };
  for (const VideoMode mode : {VideoMode::vga640x480, VideoMode::cga320x200}) {
    for (const Segment& s : segments) {
      Screen drawn;
      drawn.set_mode(mode);
      drawn.set_viewport(0, 0, mode == VideoMode::cga320x200 ? 240 : 560,
                         mode == VideoMode::cga320x200 ? 180 : 445);
      drawn.set_window(-180, -90, 180, 90);
      // Copied once the mode, viewport and window are set, so both screens map coordinates alike
      // and start with the same pen.
      Screen over = drawn;
      // line_to needs the pen at the segment's start. Colour 0 puts it there without adding a
      // pixel of colour 2, the one being compared.
      drawn.dot(s.x0, s.y0, 0);
      drawn.line_to(s.x1, s.y1, 2);
      over.overlay_line(s.x0, s.y0, s.x1, s.y1, 2);
      const auto pixels = drawn.pixels();
      const std::vector<std::uint8_t>& layer = over.overlay().pixels();
      for (std::size_t i = 0; i < pixels.size(); ++i) {
        // A segment that lights nothing may leave the layer without storage, so an empty layer
        // counts as all unlit.
        const bool lit = !layer.empty() && layer[i] == 2;
        ASSERT_EQ(pixels[i] == 2, lit) << "segment from " << s.x0 << "," << s.y0 << " pixel " << i;
      }
      EXPECT_EQ(over.pen_x(), 0);  // the pen stays
    }
  }
}

TEST(ScreenOverlay, ShadeDarkensTheFaithfulColourUnderDrawnPixels) {
  Screen screen = map_screen();
  const std::vector<std::uint8_t> before = faithful(screen);
  ShadeColours colours{};
  for (std::size_t shade = 0; shade < kShades; ++shade) {
    // Starts with tables that map a colour to itself, so that only the two entries changed below
    // can alter the picture.
    for (std::size_t c = 0; c < kPaletteSize; ++c) colours[shade][c] = static_cast<std::uint8_t>(c);
  }
  colours[static_cast<std::size_t>(Shade::twilight)][kFrame] = 8;
  colours[static_cast<std::size_t>(Shade::night)][kFrame] = 1;
  std::vector<Shade> shades(before.size(), Shade::none);
  // Pixel (50, 100). The track starts at column 80 * 560 / 360 = 124, so the colour here is that
  // of the frame.
  const std::size_t twilight = 100 * 640 + 50;
  const std::size_t night = 100 * 640 + 51;
  const std::size_t under_line = 100 * 640 + 52;
  shades[twilight] = Shade::twilight;
  shades[night] = Shade::night;
  shades[under_line] = Shade::night;
  // One shade per pixel of the screen. The last argument is a key that is only handed back by
  // shade_key.
  screen.set_overlay_shade(shades, colours, 2.5);
  screen.overlay_pixel(52, 100, kOver);

  const RgbImage shown = render(screen);
  EXPECT_TRUE(same(rgb_at(shown, twilight), kPalette16[8]));
  EXPECT_TRUE(same(rgb_at(shown, night), kPalette16[1]));
  // The pixel is shaded as night and also drawn on the overlay: the drawn colour wins and is not
  // darkened.
  EXPECT_TRUE(same(rgb_at(shown, under_line), kPalette16[kOver]));
  EXPECT_TRUE(same(rgb_at(shown, night + 10), kPalette16[kFrame]));  // no shade
  // The shade is applied when the picture is rendered; the stored pixels keep their colours.
  EXPECT_EQ(faithful(screen), before);
  EXPECT_EQ(screen.overlay().shade_key(), 2.5);

  screen.clear_overlay_shade();
  // The key goes with the shade, so an absent key shows that none is held.
  EXPECT_FALSE(screen.overlay().shade_key().has_value());
  EXPECT_TRUE(same(rgb_at(render(screen), night), kPalette16[kFrame]));
}

TEST(ScreenOverlay, TextIsInTheScreensTextAndPictureButNotItsCells) {
  Screen screen = map_screen();
  screen.overlay_text(14, 72, "COVER");
  // Columns 77 to 80 take XYZW and the V is dropped; it does not wrap to the next row.
  screen.overlay_text(13, 77, "XYZWV");  // cut at the row's end, over PERIOD's last letter
  const std::vector<std::string> rows = screen.text_rows();
  // Strings count from 0 and the screen from 1, so row 14, column 72 is rows[13] from position 71.
  EXPECT_EQ(rows[13].substr(71), "COVER");
  EXPECT_EQ(rows[12].substr(71), "PERIOXYZW");
  EXPECT_EQ(screen.cell(13, 77).ch, 'D');
  EXPECT_EQ(screen.cell(14, 72).ch, ' ');

  // The glyph is drawn as text over graphics: foreground on black over the whole cell.
  Screen written = map_screen();
  // The same word written as real text gives the reference for the picture.
  written.locate(14, 72);
  written.write("COVER");
  const RgbImage shown = render(screen);
  const RgbImage expected = render(written);
  for (int y = 13 * 16; y < 14 * 16; ++y) {
    for (int x = 71 * 8; x < 76 * 8; ++x) {
      const auto i = static_cast<std::size_t>(y * 640 + x);
      ASSERT_TRUE(same(rgb_at(shown, i), rgb_at(expected, i))) << x << "," << y;
    }
  }
  screen.clear_overlay_text();
  // The D was covered, not replaced, so it shows again.
  EXPECT_EQ(screen.text_rows()[12].substr(71), "PERIOD");
}

TEST(ScreenOverlay, EveryChangeIsANewGenerationAndAModeChangeClearsIt) {
  Screen screen = map_screen();
  auto generation = screen.generation();
  // Remembers the generation it has just seen, so each call reports only what happened since the
  // call before.
  const auto changed = [&] {
    const bool is_new = screen.generation() != generation;
    generation = screen.generation();
    return is_new;
  };
  screen.clear_overlay();  // nothing held: nothing to show anew
  EXPECT_FALSE(changed());
  screen.overlay_pixel(5, 5, kOver);
  EXPECT_TRUE(changed());
  screen.overlay_line(0, 0, 10, 10, kOver);
  EXPECT_TRUE(changed());
  screen.overlay_text(1, 1, "A");
  EXPECT_TRUE(changed());
  screen.set_overlay_shade(std::vector<Shade>(640 * 480, Shade::night), ShadeColours{}, {});
  EXPECT_TRUE(changed());
  // This removes only the drawn pixels. The text and the shade stay, which is why the overlay is
  // still not empty after the next set_mode.
  screen.clear_overlay_pixels();
  EXPECT_TRUE(changed());

  screen.set_mode(VideoMode::vga640x480);  // the mode in force keeps the screen
  EXPECT_FALSE(screen.overlay().empty());
  // The layers were sized for 640 * 480 pixels and would not line up with 640 * 350.
  screen.set_mode(VideoMode::ega640x350);
  EXPECT_TRUE(screen.overlay().empty());
}

}  // namespace
}  // namespace platform
