// The screen flow from start to each way out, driven by key scripts.
#include <gtest/gtest.h>

#include "app/identity.h"
#include "support/run_script.h"

namespace app_test {

using namespace test_support;
namespace {

using headless::EndedBy;

constexpr std::string_view kHelpPageEnters = "\n\n\n\n\n\n\n";  // seven pages
constexpr std::string_view kMenuPrompt = "Select Launch point by number?";

TEST(ScreenFlow, InstructionsThenEnterAtTheExitPromptEndsWithoutClosing) {
  // The lock byte is changed by the user before and stays as left: only the End path
  // restores it, and no 15-second wait comes before the end.
  const auto run = run_script("{locks 0x40}8\n" + std::string(kHelpPageEnters) + "\n");
  // ENTER alone lets the program end by itself; back at the menu the keys would run out and the
  // script would be what ended the run.
  EXPECT_EQ(run.ended_by, EndedBy::program);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.lock, 0x40);
  EXPECT_LT(run.elapsed_ms, 1000);
  const auto rows = rows_of(run.final_text);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "");
  EXPECT_EQ(rows[1], "To exit the program just hit ENTER");
  EXPECT_EQ(rows[2], "To continue using the program hit C (for continue) and then ENTER?");
}

TEST(ScreenFlow, ExitPromptReturnsToTheMenuOnlyForAnAnswerStartingWithC) {
  struct Case {
    const char* answer;
    bool back_to_menu;
  };
  const Case cases[] = {{"C", true}, {"c", true},  {"continue", true}, {"Cx", true},
                        {"", false}, {"x", false}, {" q", false},      {"no", false}};
  for (const Case& c : cases) {
    const auto run = run_script("8\n" + std::string(kHelpPageEnters) + c.answer + "\n");
    EXPECT_EQ(run.ended_by, c.back_to_menu ? EndedBy::script : EndedBy::program) << c.answer;
    EXPECT_EQ(contains(run.final_text, kMenuPrompt), c.back_to_menu) << c.answer;
  }
}

TEST(ScreenFlow, MenuAnswersThatRoundToNoChoiceShowTheMenuAgain) {
  // A half goes to the even number, so 0.5 becomes 0 and not launch point 1; 0.4 and -0.4 become 0
  // too, and -3 is below the choices.
  for (const char* answer : {"0.4", "0.5", "-0.4", "-3"}) {
    const auto run = run_script(std::string(answer) + "\n");
    const auto rows = rows_of(run.final_text);
    ASSERT_GE(rows.size(), 20u) << answer;
    EXPECT_EQ(rows[2], "                             ZNQ41 ver 7.0") << answer;
    EXPECT_EQ(rows[19], "                   " + std::string(kMenuPrompt)) << answer;
    // The typed answer is gone because the menu is drawn afresh, unlike after text, where the
    // answer stays on its row and the question follows below.
    EXPECT_FALSE(contains(run.final_text, answer)) << answer;
  }
}

TEST(ScreenFlow, MenuScreenHasItsDigitsInColumnThirty) {
  const auto rows = rows_of(run_script("").final_text);
  ASSERT_GE(rows.size(), 15u);
  // Rows and columns count from 1 here, so row 8 is rows[7] and holds the digit 1, and row 15
  // holds 8.
  for (int row = 8; row <= 15; ++row) {
    const std::string& text = rows[static_cast<std::size_t>(row - 1)];
    ASSERT_GE(text.size(), 30u) << row;
    EXPECT_EQ(text[29], static_cast<char>('0' + row - 7)) << row;
  }
}

TEST(ScreenFlow, TextAtTheMenuIsAskedAgain) {
  const auto run = run_script("abc\n");
  const auto rows = rows_of(run.final_text);
  ASSERT_GE(rows.size(), 22u);
  EXPECT_EQ(rows[19], "                   " + std::string(kMenuPrompt) + " abc");
  EXPECT_EQ(rows[20], "Redo from start");
  // The repeated question starts at the left edge, without the indent it has in the menu.
  EXPECT_EQ(rows[21], std::string(kMenuPrompt));
}

TEST(ScreenFlow, HiddenAnswerPrintsTheIdentificationAndEnds) {
  for (const char* typed : {"who?", "WHO?"}) {
    // Launch point 1 and four empty answers lead to the mission-time question, where other scripts
    // type M; the hidden answer is given there in either case.
    const auto run = run_script("{locks 0x20}1\n\n\n\n\n" + std::string(typed) + "\n");
    EXPECT_EQ(run.ended_by, EndedBy::program) << typed;
    EXPECT_EQ(run.lock, 0x20) << typed;
    // Blank rows below the text are dropped, so that back() is the last row with something on it.
    auto rows = rows_of(run.final_text);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), std::string(app::kIdText)) << typed;
  }
}

TEST(ScreenFlow, OnOrbitLinesKeepTheCursorAfterTheTypedAnswer) {
  const auto run = run_script("7\n28,27,N\n80,42,W\ns\n");
  const std::string& text = run.final_text;
  // The rows are compared as one piece of text, so an extra line break between an answer and the
  // next question would fail too. The keys end after the s, which leaves these questions on the
  // screen.
  EXPECT_TRUE(contains(text,
                       " ENTER INITIAL DATA\n\n INIT. LAT. (DEG,MIN,N/S)\n? 28,27,N\n"
                       " INIT. LNG. (DEG,MIN,E/W)\n? 80,42,W\n"
                       " INIT. MOVEMENT (N/S):? s\n"));
}

}  // namespace
}  // namespace app_test
