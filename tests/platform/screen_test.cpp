// The emulated screen: text wrap and scroll rules, mode switches, clearing, the window
// mapping and clipping of dots, lines, boxes and circles.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/font.h"

namespace platform {
namespace {

// Colour of the dots, lines and boxes under test. It differs from the 15 that text and rings are
// looked up by in the vga tests, so find_colour can separate the two.
constexpr std::uint8_t kTrack = 12;

// Inclusive pixel limits, started inverted so that the first match sets all four sides. While
// count is 0 the sides hold only these start values and mean nothing as a position.
struct Bounds {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
  int count = 0;
};

// Where pixels of one colour lie; everything else on the screen is checked against it.
Bounds find_colour(const Screen& screen, std::uint8_t colour) {
  // The scan covers the whole screen and not just the viewport, so a pixel that escaped clipping
  // widens the bounds and is noticed.
  Bounds b;
  for (int y = 0; y < screen.info().height_px; ++y) {
    for (int x = 0; x < screen.info().width_px; ++x) {
      if (screen.pixel(x, y) != colour) continue;
      b.x1 = std::min(b.x1, x);
      b.y1 = std::min(b.y1, y);
      b.x2 = std::max(b.x2, x);
      b.y2 = std::max(b.y2, y);
      ++b.count;
    }
  }
  return b;
}

// An empty result counts as inside. A test that relies on this must also check that something was
// drawn, as the viewport tests do by comparing single sides with the expected edge.
bool inside(const Bounds& b, const PixelRect& r) {
  return b.count == 0 || (b.x1 >= r.x1 && b.x2 <= r.x2 && b.y1 >= r.y1 && b.y2 <= r.y2);
}

// The tracking display's set-up: mode, optional plot viewport, map window.
struct MapMode {
  const char* name;
  VideoMode mode;
  // When false, open_map sets no viewport and view must hold the full screen, whose inclusive
  // corner is 319,199 for 320 by 200 pixels.
  bool viewport;
  PixelRect view;  // the expected plot area
};

// clang-format off
constexpr MapMode kMapModes[] = {
  {"E",     VideoMode::ega640x350, true,  {0, 0, 560, 320}},
  {"V",     VideoMode::vga640x480, true,  {0, 0, 560, 445}},
  {"C",     VideoMode::cga320x200, true,  {0, 0, 240, 180}},
  {"other", VideoMode::cga320x200, false, {0, 0, 319, 199}},
};
// clang-format on

void open_map(Screen& screen, const MapMode& m) {
  // The mode has to come first: changing to another mode drops both viewport and window, so either
  // one set earlier would be lost.
  screen.set_mode(m.mode);
  if (m.viewport) screen.set_viewport(m.view.x1, m.view.y1, m.view.x2, m.view.y2);
  // Degrees, with latitude growing upwards: 90 belongs to the top pixel row of the viewport and
  // -90 to the bottom one.
  screen.set_window(-180, -90, 180, 90);
}

// --- text ---

TEST(ScreenText, WrapIsDeferredUntilTheNextCharacter) {
  Screen screen;
  // Exactly one full row. The cursor stays on column 80 with the wrap pending; the next character
  // first moves to row 2, is written in column 1 and leaves the cursor in column 2.
  screen.write(std::string(80, 'x'));
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_col(), 80);
  screen.put_char('y');
  EXPECT_EQ(screen.cell(2, 1).ch, 'y');
  EXPECT_EQ(screen.cursor_row(), 2);
  EXPECT_EQ(screen.cursor_col(), 2);
}

TEST(ScreenText, LineEndAfterAFullRowMovesOneRow) {
  Screen screen;
  screen.write(std::string(80, 'x'));
  // The line end uses up the pending wrap. Were both carried out, "next" would land in row 3, at
  // index 2, and row 2 would stay empty.
  screen.new_line();
  screen.write("next");
  EXPECT_EQ(screen.text_rows()[1], "next");
  EXPECT_EQ(screen.cursor_row(), 2);
}

TEST(ScreenText, TextModeScrollsBelowTheLastRow) {
  Screen screen;
  screen.write("top");
  screen.locate(2, 1);
  screen.write("second");
  screen.locate(25, 1);
  screen.write("last");
  // A line end on row 25 moves everything up by one: "top" is lost, "second" goes from index 1 to
  // 0 and "last" from 24 to 23. The cursor stays on row 25, at column 1.
  screen.new_line();
  auto rows = screen.text_rows();
  EXPECT_EQ(rows[0], "second");
  EXPECT_EQ(rows[23], "last");
  EXPECT_EQ(rows[24], "");
  EXPECT_EQ(screen.cursor_row(), 25);
  EXPECT_EQ(screen.cursor_col(), 1);

  // A wrap out of the bottom-right cell scrolls as well.
  screen.locate(25, 80);
  // The 'a' fills the last cell without scrolling, since its wrap is only pending. The 'b' then
  // carries out the wrap, which pushes the row with 'a' up to index 23 and leaves 'b' alone on the
  // bottom row.
  screen.write("ab");
  rows = screen.text_rows();
  EXPECT_EQ(rows[23], std::string(79, ' ') + "a");
  EXPECT_EQ(rows[24], "b");
}

// In the graphics modes a line end or wrap on the bottom row returns to column 1 of that same row,
// so the rest of the picture stays where it is.
TEST(ScreenText, GraphicsBottomRowNeverScrolls) {
  for (const MapMode& m : kMapModes) {
    SCOPED_TRACE(m.name);
    Screen screen;
    screen.set_mode(m.mode);
    const int bottom = screen.info().text_rows;
    const int cols = screen.info().text_cols;
    screen.write("top");
    screen.locate(bottom, 1);
    screen.write("abc");
    screen.new_line();
    EXPECT_EQ(screen.cursor_row(), bottom);
    EXPECT_EQ(screen.cursor_col(), 1);
    screen.locate(bottom, cols);
    // The 'y' takes the last column, and the 'z' wraps onto the start of the same row and replaces
    // the 'a' of "abc". With 40 columns that gives "zbc", 36 blanks and "y".
    screen.write("yz");
    const auto rows = screen.text_rows();
    EXPECT_EQ(rows[0], "top");
    EXPECT_EQ(rows[static_cast<std::size_t>(bottom - 1)],
              "zbc" + std::string(static_cast<std::size_t>(cols - 4), ' ') + "y");
  }
}

TEST(ScreenText, EraseBackTakesTheLastColumnAndCrossesRows) {
  Screen screen;
  screen.write(std::string(80, 'x'));
  screen.erase_back();  // the wrap was pending: the character in column 80 goes
  EXPECT_EQ(screen.cell(1, 80).ch, ' ');
  EXPECT_EQ(screen.cursor_col(), 80);
  // The 'a' refills column 80 and the 'b' wraps to row 2. The first erase removes 'b' and stops at
  // column 1 of row 2; the second steps back over the row boundary and removes 'a', leaving 79
  // characters.
  screen.put_char('a');
  screen.put_char('b');
  screen.erase_back();
  screen.erase_back();
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_col(), 80);
  EXPECT_EQ(screen.text_rows()[0], std::string(79, 'x'));
  EXPECT_EQ(screen.text_rows()[1], "");
}

TEST(ScreenText, TextRowsFollowTheModeGrid) {
  struct Case {
    VideoMode mode;
    std::size_t rows;
    int cols;
  };
  for (const Case c : {Case{VideoMode::text80x25, 25, 80}, Case{VideoMode::ega640x350, 25, 80},
                       Case{VideoMode::vga640x480, 30, 80}, Case{VideoMode::cga320x200, 25, 40}}) {
    Screen screen;
    screen.set_mode(c.mode);
    // Two cells remain on the row, so 'a' and 'b' fill it and the blank wraps to the next one.
    // text_rows drops blanks at the end of a row but keeps leading ones, hence " c".
    screen.locate(2, c.cols - 1);
    screen.write("ab c");  // wraps after "ab"
    const auto rows = screen.text_rows();
    // The size is asserted, not just expected, because the lines below index into the rows.
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_EQ(rows[1], std::string(static_cast<std::size_t>(c.cols - 2), ' ') + "ab");
    EXPECT_EQ(rows[2], " c");
  }
}

TEST(ScreenText, TextOverGraphicsDrawsTheWholeCell) {
  for (const VideoMode mode :
       {VideoMode::ega640x350, VideoMode::vga640x480, VideoMode::cga320x200}) {
    Screen screen;
    screen.set_mode(mode);
    const VideoModeInfo& info = screen.info();
    // Colour 1 lies under the whole cell, so the check also fails if only the ink were drawn and
    // the background pixels of the cell were left as they were.
    screen.filled_box(0, 0, info.width_px - 1, info.height_px - 1, 1);
    screen.locate(2, 3);
    screen.put_char('A');
    EXPECT_EQ(screen.cell(2, 3).ch, 'A');
    const auto rows = glyph(info.cell_h, 'A');
    // Cells count from 1 and pixels from 0, so column 3 starts two cell widths in and row 2 one
    // cell height down.
    const int left = 2 * info.cell_w;
    const int top = info.cell_h;
    for (int y = 0; y < info.cell_h; ++y) {
      for (int x = 0; x < info.cell_w; ++x) {
        // A glyph has one byte for each pixel row, with the leftmost pixel in the top bit: x 0
        // tests 0x80 and x 7 tests 0x01.
        const bool ink = (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
        ASSERT_EQ(screen.pixel(left + x, top + y), ink ? info.default_foreground : 0)
            << "mode " << info.width_px << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(screen.pixel(left - 1, top), 1);  // the neighbours keep the graphics
    EXPECT_EQ(screen.pixel(left + info.cell_w, top + info.cell_h), 1);
  }
}

// --- modes and clearing ---

bool cell_shows(const Screen& screen, int row, int col, char c) {
  const VideoModeInfo& info = screen.info();
  const auto rows = glyph(info.cell_h, static_cast<unsigned char>(c));
  const int left = (col - 1) * info.cell_w;
  const int top = (row - 1) * info.cell_h;
  for (int y = 0; y < info.cell_h; ++y) {
    for (int x = 0; x < info.cell_w; ++x) {
      const bool ink = (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
      if (screen.pixel(left + x, top + y) != (ink ? info.default_foreground : 0)) return false;
    }
  }
  return true;
}

// Redrawing a cell is skipped while its pixels are untouched; graphics in it must count.
TEST(ScreenText, SameCharacterIsDrawnAgainOverGraphics) {
  // Each draws into the cell at row 2, column 3 (pixels from x 16, y cell_h).
  struct Overdraw {
    const char* name;
    std::function<void(Screen&)> draw;
  };
  const Overdraw overdraws[] = {
      {"dot", [](Screen& s) { s.dot(17, s.info().cell_h + 1, 12); }},
      {"line",
       [](Screen& s) {
         // The dot places the pen at the left edge of the screen, and line_to draws from there
         // through the cell. No window is set here, so the coordinates are pixels.
         s.dot(0, s.info().cell_h + 2, 12);
         s.line_to(40, s.info().cell_h + 2, 12);
       }},
      {"box",
       [](Screen& s) { s.filled_box(20, s.info().cell_h + 3, 21, s.info().cell_h + 3, 12); }},
      {"circle", [](Screen& s) { s.circle(19, s.info().cell_h + 4, 2); }},
      {"clear",
       [](Screen& s) {
         // The viewport begins two pixels right of the cell's left edge and one row below its top,
         // so the clear wipes part of the glyph and not all of it.
         s.set_viewport(18, s.info().cell_h + 1, 100, 100);
         s.clear();
       }},
  };
  for (const VideoMode mode :
       {VideoMode::ega640x350, VideoMode::vga640x480, VideoMode::cga320x200}) {
    for (const Overdraw& o : overdraws) {
      // A new screen for each case, because the "clear" case leaves a viewport behind that would
      // clip the drawing of the cases after it.
      Screen screen;
      screen.set_mode(mode);
      screen.locate(2, 3);
      screen.put_char('A');
      o.draw(screen);
      // Without this guard an overdraw that missed the cell would leave the old 'A' in place, and
      // the check after the redraw would pass without having tested anything.
      ASSERT_FALSE(cell_shows(screen, 2, 3, 'A')) << o.name << " missed the cell";
      screen.locate(2, 3);
      screen.put_char('A');
      EXPECT_TRUE(cell_shows(screen, 2, 3, 'A')) << o.name << " in mode " << screen.info().width_px;
    }
  }
}

// A glyph is drawn only once its pixels are looked at; whatever is drawn over its cell
// before that must still lie on top of it, as if the glyph had been drawn at once.
TEST(ScreenText, GlyphsNotYetLookedAtLieUnderLaterDrawing) {
  struct Overdraw {
    const char* name;
    std::function<void(Screen&)> draw;
  };
  const Overdraw overdraws[] = {
      {"dot", [](Screen& s) { s.dot(17, s.info().cell_h + 1, kTrack); }},
      {"line",
       [](Screen& s) {
         s.dot(16, s.info().cell_h + 2, kTrack);
         s.line_to(40, s.info().cell_h + 5, kTrack);
       }},
      {"box", [](Screen& s) { s.filled_box(19, 0, 21, s.info().cell_h + 3, kTrack); }},
      {"circle", [](Screen& s) { s.circle(19, s.info().cell_h + 4, 2); }},
      {"clear through the cell",
       [](Screen& s) {
         s.set_viewport(18, s.info().cell_h + 1, 100, 100);
         s.clear();
       }},
      {"text written again", [](Screen& s) { s.write("B"); }},
  };
  for (const VideoMode mode :
       {VideoMode::ega640x350, VideoMode::vga640x480, VideoMode::cga320x200}) {
    for (const Overdraw& o : overdraws) {
      // Plays the same steps twice. The run that reads a pixel early has its glyphs drawn before
      // the overdraw and serves as the reference for the run that still owes them.
      const auto run = [&](bool look_at_once) {
        Screen screen;
        screen.set_mode(mode);
        screen.locate(2, 2);
        // Fills columns 2 to 4, pixels 8 to 31. The overdraws aim at the middle cell, so the left
        // one can show that its owed glyph was drawn too.
        screen.write("AAA");
        // Reading one pixel settles the owed glyphs, even though 0,0 lies outside the three cells.
        if (look_at_once) (void)screen.pixel(0, 0);
        // Matters for the "text written again" case, whose 'B' has to replace the middle 'A'; the
        // drawing cases do not use the text cursor.
        screen.locate(2, 3);
        o.draw(screen);
        return screen;
      };
      const Screen drawn_at_once = run(true);
      const Screen owed = run(false);
      // Owed glyphs travel with a copy, taken before the original is looked at.
      const Screen copy = owed;  // NOLINT(performance-unnecessary-copy-initialization)
      const auto expected = drawn_at_once.pixels();
      // The original is read before the copy on purpose. If the two shared their list of owed
      // glyphs, this read would use it up and the comparison of the copy below would fail.
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), owed.pixels().begin()))
          << o.name << " in mode " << owed.info().width_px;
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), copy.pixels().begin()))
          << o.name << " in mode " << copy.info().width_px;
      EXPECT_TRUE(cell_shows(owed, 2, 2, 'A')) << o.name;  // the untouched neighbour
    }
  }
}

TEST(ScreenMode, SameModeKeepsAndAnotherModeClears) {
  Screen screen;
  screen.set_mode(VideoMode::vga640x480);
  screen.set_viewport(0, 0, 560, 445);
  screen.set_window(-180, -90, 180, 90);
  screen.dot(0, 0, kTrack);
  screen.locate(3, 75);
  screen.write("MET");
  const auto generation = screen.generation();

  // Setting the mode that is already active changes nothing, not even the generation: picture,
  // text, viewport and cursor all stay.
  screen.set_mode(VideoMode::vga640x480);
  EXPECT_EQ(screen.generation(), generation);
  EXPECT_EQ(find_colour(screen, kTrack).count, 1);
  EXPECT_EQ(screen.text_rows()[2].substr(74), "MET");
  EXPECT_TRUE(screen.has_viewport());
  EXPECT_EQ(screen.cursor_col(), 78);

  screen.set_mode(VideoMode::ega640x350);
  EXPECT_NE(screen.generation(), generation);
  EXPECT_EQ(find_colour(screen, 0).count, 640 * 350);
  for (const auto& row : screen.text_rows()) EXPECT_EQ(row, "");
  EXPECT_FALSE(screen.has_viewport());
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_col(), 1);
  EXPECT_EQ(screen.pen_x(), 0);
  EXPECT_EQ(screen.pen_y(), 0);
  screen.dot(10, 20, kTrack);  // the window went with the mode: plain pixels again
  EXPECT_EQ(screen.pixel(10, 20), kTrack);
}

// A page that takes the screen over in text mode, then the screen kept before it: the same
// picture, the same mode with its viewport, window and pen (a line drawn next joins the
// last), the overlay, and a generation newer than any the page made.
TEST(ScreenMode, RestoreBringsBackTheScreenKeptAsANewGeneration) {
  Screen screen;
  screen.set_mode(VideoMode::vga640x480);
  screen.set_viewport(0, 0, 560, 445);
  screen.set_window(-180, -90, 180, 90);
  screen.locate(3, 75);
  screen.write("MET");  // glyphs owed until looked at
  screen.dot(-100, 20, kTrack);
  screen.line_to(-60, 30, kTrack);
  screen.overlay_text(13, 71, "COVER");
  screen.overlay_line(0, 0, 40, 40, 14);
  // Both copies are taken before the page is opened. This one is drawn on later for comparison,
  // while kept stays as it was for restore and the checks on its state.
  Screen expected = screen;  // drawn on as the restored screen will be
  const Screen kept = screen;

  screen.set_mode(VideoMode::text80x25);
  // The kept screen has its cursor hidden, so showing it here lets the later check prove that
  // restore brings this setting back as well.
  screen.set_cursor_visible(true);
  screen.write("PASSES OVERHEAD");
  const auto page_generation = screen.generation();
  screen.restore(kept);

  // Generations tell a change by comparison, so bringing back the kept number could make the
  // restored picture pass for one already seen. It has to exceed the page's last number as well as
  // the kept one.
  EXPECT_GT(screen.generation(), page_generation);
  EXPECT_GT(screen.generation(), kept.generation());
  EXPECT_EQ(screen.mode(), VideoMode::vga640x480);
  EXPECT_TRUE(screen.has_viewport());
  EXPECT_EQ(screen.viewport().x2, 560);
  EXPECT_EQ(screen.viewport().y2, 445);
  // The window is checked through the mapping it produces: the right and bottom map edges must
  // fall on the same pixels as before.
  EXPECT_EQ(screen.to_pixel_x(180), kept.to_pixel_x(180));
  EXPECT_EQ(screen.to_pixel_y(-90), kept.to_pixel_y(-90));
  EXPECT_FALSE(screen.cursor_visible());
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_col(), 78);
  EXPECT_EQ(screen.text_rows(), kept.text_rows());
  EXPECT_EQ(screen.overlay().pixels(), kept.overlay().pixels());
  EXPECT_EQ(screen.overlay().text(), kept.overlay().text());

  // Neither screen gets a starting point here. Both lines must begin at the pen left at -60, 30,
  // so a pen lost in the restore would show up as different pixels.
  screen.line_to(-20, 10, kTrack);
  expected.line_to(-20, 10, kTrack);
  const auto pixels = screen.pixels();
  const auto drawn = expected.pixels();
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), drawn.begin(), drawn.end()));
}

// A colour chosen in text mode does not survive a visit to a graphics mode: the 15 set here has
// become 7 again on return, for the cell written next too.
TEST(ScreenMode, TextColourResetsOnTheWayBackToText) {
  Screen screen;
  screen.set_text_colour(15);
  screen.set_mode(VideoMode::cga320x200);
  screen.set_mode(VideoMode::text80x25);
  EXPECT_EQ(screen.text_colour(), 7);
  screen.put_char('a');
  EXPECT_EQ(screen.cell(1, 1).colour, 7);
}

TEST(ScreenMode, ClearWithViewportKeepsTheTextOutsideIt) {
  Screen screen;
  screen.set_mode(VideoMode::vga640x480);
  screen.set_viewport(0, 0, 560, 445);
  screen.set_window(-180, -90, 180, 90);
  screen.filled_box(-180, -90, 180, 90, 7);
  screen.locate(1, 1);
  screen.write("in");
  screen.locate(1, 70);
  // Cells are 8 pixels wide: column 70 covers 552 to 559 and lies inside, column 71 covers 560 to
  // 567 and has only its first pixel inside. So 'A' goes and 'B' stays in the text, though pixel
  // 560 is cleared.
  screen.write("AB");  // column 71 straddles the viewport's right edge
  screen.locate(5, 73);
  screen.write("PANEL");
  // Row 29 starts at pixel row 28 * 16 = 448, just below the viewport's last row, 445.
  screen.locate(29, 1);
  screen.write("BOTTOM");
  screen.locate(10, 10);

  screen.clear();
  const auto rows = screen.text_rows();
  EXPECT_EQ(rows[0], std::string(70, ' ') + "B");
  EXPECT_EQ(rows[4], std::string(72, ' ') + "PANEL");
  EXPECT_EQ(rows[28], "BOTTOM");
  // With a viewport the clear leaves the text cursor where it was; without one it goes to row 1,
  // column 1, as the next test shows.
  EXPECT_EQ(screen.cursor_row(), 10);
  EXPECT_EQ(screen.cursor_col(), 10);
  for (int y = 0; y <= 445; ++y) {
    for (int x = 0; x <= 560; ++x) ASSERT_EQ(screen.pixel(x, y), 0) << x << "," << y;
  }
  EXPECT_GT(find_colour(screen, 15).count, 0);  // the kept text is still drawn
}

TEST(ScreenMode, ClearWithoutViewportClearsAll) {
  for (const VideoMode mode : {VideoMode::text80x25, VideoMode::cga320x200}) {
    Screen screen;
    screen.set_mode(mode);
    screen.locate(5, 5);
    screen.write("text");
    screen.filled_box(0, 0, 10, 10, 2);
    screen.clear();
    for (const auto& row : screen.text_rows()) EXPECT_EQ(row, "");
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_col(), 1);
    // Text mode keeps no pixels, so the box drawn above leaves nothing to count there.
    if (mode != VideoMode::text80x25) {
      EXPECT_EQ(find_colour(screen, 0).count, 320 * 200);
    }
  }
}

// --- window mapping and drawing ---

TEST(ScreenGraphics, WindowCornersFallOnTheViewportCorners) {
  for (const MapMode& m : kMapModes) {
    SCOPED_TRACE(m.name);
    Screen screen;
    open_map(screen, m);
    EXPECT_EQ(screen.viewport().x2, m.view.x2);
    EXPECT_EQ(screen.viewport().y2, m.view.y2);
    // Three corners in three colours, so a swapped or mirrored axis puts a wrong colour in at
    // least one of them.
    screen.dot(-180, 90, 1);
    screen.dot(180, -90, 2);
    screen.dot(-180, -90, 3);
    EXPECT_EQ(screen.pixel(m.view.x1, m.view.y1), 1);
    EXPECT_EQ(screen.pixel(m.view.x2, m.view.y2), 2);
    EXPECT_EQ(screen.pixel(m.view.x1, m.view.y2), 3);
  }
}

TEST(ScreenGraphics, WithoutWindowCoordinatesArePixelsFromTheViewportCorner) {
  Screen screen;
  screen.set_mode(VideoMode::ega640x350);
  screen.set_viewport(100, 50, 300, 200);
  screen.dot(0, 0, 4);
  // From the corner at 100, 50 this gives 110.4 and 70.5, hence pixel 110, 71. Without a window y
  // grows downwards.
  screen.dot(10.4, 20.5, 5);  // halves round up
  EXPECT_EQ(screen.pixel(100, 50), 4);
  EXPECT_EQ(screen.pixel(110, 71), 5);
}

TEST(ScreenGraphics, LineLeavingTheMapIsCutAtItsEdge) {
  Screen screen;
  open_map(screen, kMapModes[1]);
  screen.dot(-177.5, 52, kTrack);
  // Ends beyond the left edge at -180, and the next line starts from that outside point. The pen
  // keeps the coordinates as given, not the point where the line was cut.
  screen.line_to(-190, 52.5, kTrack);
  screen.line_to(-175, 52, kTrack);
  EXPECT_EQ(screen.pen_x(), -175);
  EXPECT_EQ(screen.pen_y(), 52);
  const Bounds b = find_colour(screen, kTrack);
  EXPECT_EQ(b.x1, 0);  // reaches the edge
  EXPECT_EQ(b.x2, 8);  // -175 degrees: 5 * 560 / 360 = 7.8
  // Latitude 52 lies at 38 * 445 / 180 = 93.9, and the slight rise towards 52.5 may reach row 93
  // but no higher within the map.
  EXPECT_GE(b.y1, 93);
  EXPECT_LE(b.y2, 94);
}

TEST(ScreenGraphics, NothingIsDrawnOutsideAnInsetViewport) {
  // End points in window units. The last segment in the table spans 2e308, more than the largest
  // double of about 1.8e308, so a plain difference of its ends overflows to infinity.
  struct Segment {
    double x0, y0, x1, y1;
  };
  // clang-format off
  constexpr Segment kSegments[] = {
    {-200, 0, 200, 0}, {0, -100, 0, 100}, {-400, -190, 400, 190}, {170, 80, 190, 95},
    {-190, 95, -185, 100}, {1e300, 0, -1e300, 0}, {-1e308, -1e308, 1e308, 1e308},
  };
  // clang-format on
  Screen screen;
  screen.set_mode(VideoMode::vga640x480);
  screen.set_viewport(100, 50, 400, 300);
  screen.set_window(-180, -90, 180, 90);
  for (const Segment& s : kSegments) {
    screen.dot(s.x0, s.y0, kTrack);
    screen.line_to(s.x1, s.y1, kTrack);
  }
  const Bounds b = find_colour(screen, kTrack);
  EXPECT_TRUE(inside(b, screen.viewport()));
  // The equal sides show that the lines do reach all four edges; being inside alone would also
  // hold if nothing had been drawn.
  EXPECT_EQ(b.x1, 100);
  EXPECT_EQ(b.x2, 400);
  EXPECT_EQ(b.y1, 50);
  EXPECT_EQ(b.y2, 300);
}

TEST(ScreenGraphics, ClippedLineKeepsItsDirection) {
  Screen screen;
  screen.set_mode(VideoMode::vga640x480);
  screen.set_viewport(100, 50, 400, 300);
  screen.dot(250, 125, kTrack);       // pixel (350, 175)
  // The end is pixel 550, -25. Both lines keep x + y = 525, so they leave at 400, 125 and later at
  // 225, 300. Clamping each coordinate by itself would give 400, 50 and tilt the line off that
  // diagonal.
  screen.line_to(450, -75, kTrack);   // leaves through the right edge at (400, 125)
  screen.line_to(-150, 525, kTrack);  // back through the same point, out at the bottom left
  const Bounds b = find_colour(screen, kTrack);
  EXPECT_EQ(b.x2, 400);
  EXPECT_EQ(b.y1, 125);
  EXPECT_EQ(b.x1, 225);  // out through the bottom edge, before reaching the left one
  EXPECT_EQ(b.y2, 300);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (screen.pixel(x, y) == kTrack) {
        ASSERT_EQ(x + y, 525) << x << "," << y;
      }
    }
  }
}

TEST(ScreenGraphics, DotOutsideMovesThePenForTheNextLine) {
  Screen screen;
  open_map(screen, kMapModes[1]);
  const auto generation = screen.generation();
  screen.dot(-190, 0, kTrack);
  EXPECT_EQ(find_colour(screen, kTrack).count, 0);
  EXPECT_EQ(screen.generation(), generation);  // nothing visible changed
  EXPECT_EQ(screen.pen_x(), -190);
  screen.line_to(-170, 0, kTrack);
  const Bounds b = find_colour(screen, kTrack);
  EXPECT_EQ(b.x1, 0);
  EXPECT_EQ(b.x2, 16);  // 10 * 560 / 360 = 15.6
  // Latitude 0 falls at 90 * 445 / 180 = 222.5, and the half rounds up to 223.
  EXPECT_EQ(b.y1, 223);
  EXPECT_EQ(b.y2, 223);
  EXPECT_NE(screen.generation(), generation);
}

TEST(ScreenGraphics, NonFiniteCoordinatesDrawNothing) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  Screen screen;
  open_map(screen, kMapModes[1]);
  screen.dot(kNan, 0, kTrack);
  // Finite itself, but it starts from the NaN pen left by the dot before, so it draws nothing and
  // only makes the pen finite again.
  screen.line_to(0, 0, kTrack);
  screen.dot(0, 0, kTrack);
  screen.line_to(kInf, -kInf, kTrack);
  screen.filled_box(-kInf, 0, 10, kNan, kTrack);
  screen.circle(kNan, 0, 3);
  screen.circle(0, 0, kInf);
  // Finite, but far too large for any part of the ring to reach the map.
  screen.circle(0, 0, 1e300);
  screen.line_to(kNan, kNan, kTrack);
  const Bounds b = find_colour(screen, kTrack);
  EXPECT_EQ(b.count, 1);  // the one finite dot
  EXPECT_EQ(find_colour(screen, 15).count, 0);
  // The pen takes over even coordinates that cannot be drawn, here from the last line_to.
  EXPECT_TRUE(std::isnan(screen.pen_x()));
}

TEST(ScreenGraphics, DrawingInTextModeOnlyMovesThePen) {
  Screen screen;
  screen.write("text");
  const auto generation = screen.generation();
  screen.dot(3, 4, 1);
  screen.line_to(300, 200, 1);
  screen.filled_box(0, 0, 639, 399, 1);
  screen.circle(20, 30, 5);
  // Drawing calls still track the pen in text mode; a circle leaves it at its centre.
  EXPECT_EQ(screen.pen_x(), 20);
  EXPECT_EQ(screen.pen_y(), 30);
  EXPECT_EQ(screen.generation(), generation);
  EXPECT_TRUE(screen.pixels().empty());
  EXPECT_EQ(screen.text_rows()[0], "text");
}

TEST(ScreenGraphics, FilledBoxTakesCornersInAnyOrderAndIsClipped) {
  Screen screen;
  screen.set_mode(VideoMode::cga320x200);
  screen.set_viewport(0, 0, 240, 180);
  // The corners come in reverse order. Clipping at 240, 180 leaves columns 230 to 240 and rows 170
  // to 180, eleven of each.
  screen.filled_box(250, 190, 230, 170, 2);
  const Bounds b = find_colour(screen, 2);
  EXPECT_EQ(b.x1, 230);
  EXPECT_EQ(b.y1, 170);
  EXPECT_EQ(b.x2, 240);
  EXPECT_EQ(b.y2, 180);
  EXPECT_EQ(b.count, 11 * 11);
  // The pen goes to the second corner as given, which here is the upper left one.
  EXPECT_EQ(screen.pen_x(), 230);
  EXPECT_EQ(screen.pen_y(), 170);
}

TEST(ScreenGraphics, LocateCircleRadiusFollowsTheMode) {
  struct Case {
    const MapMode& map;
    // Both radii come from the horizontal scale. In V the vertical window scale would give 3 * 445
    // / 180 = 7.4 rows, yet the ring is 5 high, so it looks round.
    int rx, ry;  // pixels
  };
  // 3 degrees: 560/120 = 4.7 across in E and V, 2 in C, 319/120 = 2.7 without viewport;
  // the height follows the pixel aspect.
  const Case cases[] = {
      {kMapModes[0], 5, 3}, {kMapModes[1], 5, 5}, {kMapModes[2], 2, 2}, {kMapModes[3], 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map.name);
    Screen screen;
    open_map(screen, c.map);
    // Marking the centre and looking it up gives the pixel the screen itself chose, so the radii
    // are checked without repeating its rounding here.
    screen.dot(0, 0, 1);  // the centre pixel
    const int cx = find_colour(screen, 1).x1;
    const int cy = find_colour(screen, 1).y1;
    screen.circle(0, 0, 3);
    EXPECT_EQ(screen.pen_x(), 0);
    const Bounds b = find_colour(screen, screen.info().default_foreground);
    EXPECT_EQ(b.x1, cx - c.rx);
    EXPECT_EQ(b.x2, cx + c.rx);
    EXPECT_EQ(b.y1, cy - c.ry);
    EXPECT_EQ(b.y2, cy + c.ry);
    EXPECT_EQ(screen.pixel(cx, cy), 1);  // a ring, not a disc
  }
}

TEST(ScreenGraphics, CircleAtTheMapEdgeIsCutThere) {
  Screen screen;
  open_map(screen, kMapModes[1]);
  // The centre falls at 359 * 560 / 360 = 558.4, pixel 558. With a radius of 5 the ring would span
  // 553 to 563 and is cut at 560.
  screen.circle(179, 0, 3);
  screen.circle(-180, 90, 3);
  const Bounds b = find_colour(screen, 15);
  EXPECT_TRUE(inside(b, screen.viewport()));
  EXPECT_EQ(b.x2, 560);
  // Right ring: columns 553..560; corner ring: 0..5. Nothing in between wraps over.
  for (int x = 6; x < 553; ++x) {
    for (int y = 0; y <= 445; ++y) ASSERT_EQ(screen.pixel(x, y), 0) << x << "," << y;
  }
}

TEST(ScreenGraphics, GenerationMovesWithEveryVisibleChange) {
  Screen screen;
  screen.set_mode(VideoMode::vga640x480);
  auto last = screen.generation();
  // Compares with the generation at the previous call and then takes the new one as the base. It
  // has to be called after each step, or the change of one step would be credited to the next.
  const auto changed = [&] {
    const bool moved = screen.generation() != last;
    last = screen.generation();
    return moved;
  };
  screen.put_char('a');
  EXPECT_TRUE(changed());
  screen.dot(5, 5, 3);
  EXPECT_TRUE(changed());
  screen.line_to(50, 5, 3);
  EXPECT_TRUE(changed());
  screen.filled_box(0, 0, 3, 3, 4);
  EXPECT_TRUE(changed());
  screen.circle(100, 100, 10);
  EXPECT_TRUE(changed());
  screen.clear();
  EXPECT_TRUE(changed());
  screen.set_cursor_visible(true);
  EXPECT_TRUE(changed());
  // The cursor was made visible just before, so moving it is a change on the screen even though no
  // text is written.
  screen.locate(4, 4);
  EXPECT_TRUE(changed());
  screen.set_mode(VideoMode::text80x25);
  EXPECT_TRUE(changed());
  screen.set_mode(VideoMode::text80x25);
  EXPECT_FALSE(changed());
}

}  // namespace
}  // namespace platform
