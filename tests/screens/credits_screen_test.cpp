// The credits screen written on the way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen.h"
#include "screens/closing_screens.h"
#include "screens/credits_texts.h"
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

// A host that cannot set the keyboard's locks (the page) gets the same screen with the row
// about them left empty, so the credits say nothing false there.
class LocklessHost final : public test_support::ScriptedHost {
 public:
  bool sets_keyboard_locks() const override { return false; }
};

TEST(CreditsScreen, NamesTheLockKeysOnlyWhereTheHostSetsThem) {
  auto rows_for = [](test_support::ScriptedHost& host) {
    platform::Screen screen;
    platform::Console console(screen, host);
    screens::show_credits_screen(console);
    return screen.text_rows();
  };
  test_support::ScriptedHost window_like;
  LocklessHost page_like;
  const std::vector<std::string> with_locks = rows_for(window_like);
  const std::vector<std::string> without = rows_for(page_like);
  ASSERT_EQ(with_locks.size(), without.size());
  for (std::size_t row = 0; row < with_locks.size(); ++row) {
    SCOPED_TRACE("row " + std::to_string(row + 1));
    if (row == screens::kCreditsLockKeysRow) {
      EXPECT_NE(with_locks[row].find("lock keys"), std::string::npos) << with_locks[row];
      EXPECT_EQ(without[row], "");
    } else {
      EXPECT_EQ(without[row], with_locks[row]);
    }
  }
}

}  // namespace
