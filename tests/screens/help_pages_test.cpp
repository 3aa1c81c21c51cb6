// The help pages driven through the console with a scripted keyboard.
#include "screens/help_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen.h"
#include "screens/help_page_texts.h"
#include "support/golden_text.h"
#include "support/scripted_host.h"

namespace {

using platform::Screen;
using screens::HelpEntry;
using test_support::ScriptedHost;

constexpr int kTextRows = 25;

struct HelpRun {
  std::vector<Screen> pages;  // each page as it stood at its prompt
  Screen last;                // the screen after the pages
  bool script_done = false;
};

HelpRun run_help(HelpEntry entry, const std::vector<std::string>& typed, Screen screen = Screen{}) {
  ScriptedHost host(typed);
  platform::Console console(screen, host);
  screens::show_help_pages(console, entry);
  return {host.prompts(), screen, host.script_done()};
}

std::vector<std::string> enters(std::size_t count) {
  return std::vector<std::string>(count);
}

// A page's 25 rows as the screen read-out gives them, one line each.
std::string page_text(const Screen& page) {
  std::string text;
  for (const std::string& row : page.text_rows()) text += row + "\n";
  return text;
}

// What the user sees at each prompt, from the first page on.
struct ExpectedPage {
  std::string prompt;   // as shown, with its trailing blank
  int highlighted_row;  // the one row in colour 15, 0 for none
};
const std::vector<ExpectedPage> kExpectedPages = {
    {"Press ENTER to continue ", 1},  // first page
    {"Press ENTER to continue ", 4},  // key summary
    {"MORE - just hit ENTER ", 0},    // mission time
    {"MORE - just hit ENTER ", 0},    // orbit changes
    {"MORE - just hit ENTER ", 0},    // limits
    {"Enter to continue ? ", 0},      // quick reference
    {"MORE - just hit ENTER ", 0},    // notice
};

void expect_blank(const Screen& screen) {
  for (const std::string& row : screen.text_rows()) EXPECT_EQ(row, "");
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_col(), 1);
}

TEST(HelpPages, FirstEntryShowsEveryPageWithItsPromptThenClears) {
  const HelpRun run = run_help(HelpEntry::first_page, enters(kExpectedPages.size()));
  ASSERT_EQ(run.pages.size(), kExpectedPages.size());
  EXPECT_TRUE(run.script_done);

  for (std::size_t i = 0; i < run.pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const Screen& page = run.pages[i];
    const std::string& prompt = kExpectedPages[i].prompt;
    EXPECT_EQ(page.mode(), platform::VideoMode::text80x25);
    // The prompt follows the last line directly: no line wrapped or was lost.
    EXPECT_EQ(page.cursor_row(), static_cast<int>(screens::kHelpPages[i].lines.size()) + 1);
    EXPECT_EQ(page.cursor_col(), static_cast<int>(prompt.size()) + 1);
    EXPECT_EQ(page.text_rows()[static_cast<std::size_t>(page.cursor_row() - 1)],
              prompt.substr(0, prompt.size() - 1));
  }
  expect_blank(run.last);
}

// Each page's text against its golden file, tests/screens/golden/help_page_N.txt.
TEST(HelpPages, GoldenTextOfEveryPage) {
  const HelpRun run = run_help(HelpEntry::first_page, enters(kExpectedPages.size()));
  ASSERT_EQ(run.pages.size(), kExpectedPages.size());
  for (std::size_t i = 0; i < run.pages.size(); ++i) {
    EXPECT_TRUE(test_support::matches_golden_text(
        page_text(run.pages[i]),
        "tests/screens/golden/help_page_" + std::to_string(i + 1) + ".txt"));
  }
}

TEST(HelpPages, OnlyTheMarkedLinesAreBright) {
  const HelpRun run = run_help(HelpEntry::first_page, enters(kExpectedPages.size()));
  ASSERT_EQ(run.pages.size(), kExpectedPages.size());
  for (std::size_t i = 0; i < run.pages.size(); ++i) {
    const Screen& page = run.pages[i];
    for (int row = 1; row <= kTextRows; ++row) {
      const std::uint8_t expected = row == kExpectedPages[i].highlighted_row ? 15 : 7;
      for (int col = 1; col <= 80; ++col) {
        if (page.cell(row, col).ch == ' ') continue;
        ASSERT_EQ(page.cell(row, col).colour, expected)
            << "page " << i + 1 << " row " << row << " col " << col;
      }
    }
  }
  EXPECT_EQ(run.pages[0].cell(1, 37).ch, 'Z');
  EXPECT_EQ(run.pages[1].cell(4, 28).ch, 'Q');
}

TEST(HelpPages, TypedAnswersAreIgnored) {
  const HelpRun plain = run_help(HelpEntry::first_page, enters(kExpectedPages.size()));
  const HelpRun typed = run_help(HelpEntry::first_page,
                                 {"hello", "C", "  x y  ", "\"quoted, text\"", "42", "M", "end"});
  ASSERT_EQ(typed.pages.size(), plain.pages.size());
  EXPECT_TRUE(typed.script_done);
  for (std::size_t i = 0; i < plain.pages.size(); ++i) {
    EXPECT_EQ(typed.pages[i].text_rows(), plain.pages[i].text_rows()) << "page " << i + 1;
  }
  expect_blank(typed.last);
}

TEST(HelpPages, RerunEntryStartsInTextModeAtTheKeySummary) {
  const HelpRun from_menu = run_help(HelpEntry::first_page, enters(kExpectedPages.size()));
  // As the tracking display leaves it: a graphics mode, drawn on, another colour in force.
  Screen tracking;
  tracking.set_mode(platform::VideoMode::ega640x350);
  tracking.filled_box(0, 0, 100, 100, 4);
  tracking.set_text_colour(3);

  const HelpRun rerun =
      run_help(HelpEntry::key_summary, enters(kExpectedPages.size() - 1), tracking);
  ASSERT_EQ(rerun.pages.size(), kExpectedPages.size() - 1);
  EXPECT_TRUE(rerun.script_done);
  for (std::size_t i = 0; i < rerun.pages.size(); ++i) {
    EXPECT_EQ(rerun.pages[i].mode(), platform::VideoMode::text80x25);
    EXPECT_EQ(rerun.pages[i].text_rows(), from_menu.pages[i + 1].text_rows()) << "page " << i + 2;
  }
  const Screen& summary = rerun.pages[0];
  EXPECT_EQ(summary.cell(2, 2).colour, 7);  // the rows before the bright one, too
  EXPECT_EQ(summary.cell(3, 2).colour, 7);
  EXPECT_EQ(summary.cell(4, 28).colour, 15);
  expect_blank(rerun.last);
}

TEST(HelpPages, EveryLineFitsWithoutWrapping) {
  constexpr std::size_t kLongestLine = 76;
  for (const screens::HelpPage& page : screens::kHelpPages) {
    EXPECT_LE(page.lines.size(), static_cast<std::size_t>(kTextRows - 1));  // room for the prompt
    for (std::string_view line : page.lines) EXPECT_LE(line.size(), kLongestLine) << line;
  }
}

}  // namespace
