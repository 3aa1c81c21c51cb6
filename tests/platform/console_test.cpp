// Line input, print zones and the keyboard poll of the console services.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/scripted_host.h"

namespace platform {
namespace {

using test_support::ScriptedHost;

// Members are built in the order they are declared, so host and screen must stay above the
// console, whose initialiser uses them.
struct Rig {
  explicit Rig(const std::vector<std::string>& lines = {}) : host(lines) {}
  ScriptedHost host;
  Screen screen;
  Console console{screen, host};
  // Rows count from 1, as the cursor's do, while text_rows() is indexed from 0.
  std::string row(int r) const {
    const auto rows = screen.text_rows();
    return rows[static_cast<std::size_t>(r - 1)];
  }
};

// The first three answers fail in different ways: no number, two fields where one is wanted, and a
// value beyond the largest single, which gets an extra Overflow line. Blanks inside a number are
// skipped, so "1 60" is 160.
TEST(LineInput, MalformedAnswersAreAskedAgainFromTheStart) {
  Rig rig({"abc", "1,2", "1e39", "1 60"});
  EXPECT_EQ(rig.console.input_number("N"), 160.0f);
  const char* expected[] = {"N? abc",  "Redo from start", "N? 1,2",          "Redo from start",
                            "N? 1e39", "Overflow",        "Redo from start", "N? 1 60"};
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(rig.row(r), expected[r - 1]) << r;
  EXPECT_EQ(rig.screen.cursor_row(), 9);
  EXPECT_EQ(rig.screen.cursor_col(), 1);
}

TEST(LineInput, SeveralFieldsOnOneLineKeepTheCursorWhenAsked) {
  Rig rig({"12", "33,30,s"});
  constexpr std::array kinds{FieldKind::number, FieldKind::number, FieldKind::text};
  // One field for three refuses the whole line, and nothing of the 12 is kept. The accepted row is
  // nine characters long, which leaves the cursor in column 10.
  const auto fields = rig.console.input_fields("", kinds, {.keep_cursor = true});
  EXPECT_EQ(rig.row(1), "? 12");
  EXPECT_EQ(rig.row(2), "Redo from start");
  EXPECT_EQ(rig.row(3), "? 33,30,s");
  EXPECT_EQ(rig.screen.cursor_row(), 3);  // after the typed text
  EXPECT_EQ(rig.screen.cursor_col(), 10);
  EXPECT_EQ(fields[0].number, 33.0f);
  EXPECT_EQ(fields[1].number, 30.0f);
  EXPECT_EQ(fields[2].text, "s");
}

TEST(LineInput, WithoutQuestionMarkThePromptStandsAlone) {
  Rig rig({"ok"});
  EXPECT_EQ(rig.console.input_text("MORE - just hit ENTER ", {.question_mark = false}), "ok");
  EXPECT_EQ(rig.row(1), "MORE - just hit ENTER ok");
}

TEST(LineEditing, BackspaceAndEscapeEditWhatWasTypedAndCursorKeysAreIgnored) {
  // The line goes 1, 12, 1, 15, is emptied by Escape, becomes 7 and is emptied again. The second
  // Backspace then finds nothing to delete and must not eat into the prompt.
  auto host = ScriptedHost::typing({char_key('1'), char_key('2'), kKeyBackspace, char_key('5'),
                                    kKeyUp, kKeyEscape, char_key('7'), kKeyBackspace, kKeyBackspace,
                                    char_key('9'), kKeyEnter});
  Screen screen;
  Console console(screen, host);
  EXPECT_EQ(console.input_number(">"), 9.0f);
  EXPECT_EQ(screen.text_rows()[0], ">? 9");
}

TEST(LineEditing, ALineStopsGrowingAt255Characters) {
  Rig rig({std::string(300, 'x')});
  EXPECT_EQ(rig.console.input_text("", {.question_mark = false}).size(), kMaxInputLine);
}

// Zones start at columns 1, 15, 29, 43, 57 and 71. The first print ends with the cursor in column
// 10, so the advance goes to 15.
TEST(PrintZones, TheCommaAdvanceAlwaysMovesToTheNextZone) {
  Rig rig;
  rig.console.print("M.E.T.");
  rig.console.print_number(0);
  rig.console.next_zone();
  EXPECT_EQ(rig.screen.cursor_col(), 15);
  rig.console.print("x");
  rig.console.locate(1, 29);
  rig.console.next_zone();  // from a zone start
  EXPECT_EQ(rig.screen.cursor_col(), 43);
  rig.console.locate(1, 71);
  rig.console.next_zone();  // no zone fits after the last one
  EXPECT_EQ(rig.screen.cursor_row(), 2);
  EXPECT_EQ(rig.screen.cursor_col(), 1);
  EXPECT_EQ(rig.row(1), "M.E.T. 0      x");
}

// An extended key is a zero byte and a second character, here H for the up key. With no key
// waiting, the poll returns an empty string.
TEST(KeyPoll, ReportsNothingOneCharacterOrAnExtendedPair) {
  auto host = ScriptedHost::typing({char_key('q'), kKeyUp});
  Screen screen;
  Console console(screen, host);
  EXPECT_EQ(console.poll_key(), "q");
  EXPECT_EQ(console.poll_key(), std::string("\0H", 2));
  EXPECT_EQ(console.poll_key(), "");
}

}  // namespace
}  // namespace platform
