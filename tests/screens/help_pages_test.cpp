// The help pages driven through the console with a scripted keyboard.
#include "screens/help_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/screen.h"
#include "screens/help_page_texts.h"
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

// Golden rows, trailing blanks cut as the screen read-out does.
std::vector<std::string> padded_to_screen(std::vector<std::string> rows) {
  rows.resize(kTextRows);
  return rows;
}

const std::vector<std::string> kFirstPageRows = padded_to_screen({
    "                                    ZNQ-41 ver 7.0",
    "                    An orbit tracking tutor for the PC - C++ port",
    "",
    "         This program will help you locate any object in circular orbit.",
    "The program is NOT usable for precise positioning. It is designed",
    "to give you a fairly accurate idea of where an object is at any time. It can",
    "be used to predict when an object will be over head for possible night time",
    "viewing. It will also show how much of the earth is covered by an orbiting",
    "body. The accuracy depends upon input data as well as how old the data is!",
    "",
    "      You will need a few pieces of information for all predictive functions",
    "      You will need to know either the Period of an orbit or the altitude",
    "that the object will be flying at. You will also need the INCLINATION",
    "for the particular flight.",
    "",
    " Default responses are indicated by [] surrounding an answer",
    "",
    "",
    "Minimum launch INCLINATION for each launch site are provided as defaults",
    "You can chose any ALTITUDE in KM or Nautical Miles or any PERIOD.",
    "",
    "Press ENTER to continue",
});

const std::vector<std::string> kQuickReferenceRows = padded_to_screen({
    "",
    "",
    "                 QUICK REFERENCE",
    "",
    "",
    " Q    for Quick    =  compresses time",
    " S    for Slow     =  near real time (Updates positions aprox once/min",
    " C    for Clear    =  clear the map and tracks",
    " R    for ReRun    =  starts the program over",
    " L    for Locate   =  draws a circle at the SHUTTLE location",
    " E    for End      =  end the program",
    " UP     arrow      =  +100KM or +10KM with M",
    " Down   arrow      =  -100KM or -10KM with M",
    " Left   arrow      =  -.1 degree",
    " Right  arrow      =  +.1 degree",
    " M                 =  toggle in or out of altitude modify mode",
    "",
    "",
    "",
    "",
    "If you have a printer on hit SHIFT and PrtSc for above",
    "Enter to continue ?",
});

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
  EXPECT_EQ(run.pages[0].text_rows(), kFirstPageRows);
  EXPECT_EQ(run.pages[5].text_rows(), kQuickReferenceRows);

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
