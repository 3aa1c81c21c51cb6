// The credits screen written on the way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen.h"
#include "screens/closing_screens.h"
#include "support/scripted_host.h"

namespace {

TEST(CreditsScreen, LeavesTheTrackingDisplayForTheCreditsText) {
  platform::Screen screen;
  screen.set_mode(platform::VideoMode::vga640x480);
  screen.filled_box(0, 0, 200, 200, 2);
  screen.set_text_colour(2);
  test_support::ScriptedHost host;  // no keys: the screen asks nothing
  platform::Console console(screen, host);

  screens::show_credits_screen(console);

  EXPECT_EQ(screen.mode(), platform::VideoMode::text80x25);
  const std::vector<std::string> rows = screen.text_rows();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[7], "                        ZNQ41 version 7.0");
  for (int row = 1; row <= 25; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const std::string& text = rows[static_cast<std::size_t>(row - 1)];
    const bool blank = row == 1 || row == 6 || row == 17 || row >= 24;
    EXPECT_EQ(text.empty(), blank) << text;
    EXPECT_LT(text.size(), 80u);  // a full row would push the cursor on by itself
    for (int col = 1; col <= static_cast<int>(text.size()); ++col) {
      EXPECT_EQ(screen.cell(row, col).colour, 7);
    }
  }
  EXPECT_EQ(screen.cursor_row(), 24);
  EXPECT_EQ(screen.cursor_col(), 1);
}

}  // namespace
