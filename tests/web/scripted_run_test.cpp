// The page's scripted mode against the headless runner: the same script on the same clock
// gives the same end line and the same final frame.
#include "hosts/web/scripted_run.h"

#include <gtest/gtest.h>

#include "headless/temp_dir.h"
#include "hosts/headless/headless_run.h"
#include "hosts/png/png_file.h"
#include "hosts/script/civil_time.h"
#include "platform/render.h"

namespace web {
namespace {

constexpr const char* kNow = "2026-12-20T03:00:00";

TEST(ScriptedRun, EndsAsTheHeadlessRunnerDoes) {
  const char* scripts[] = {
      "1\n\n\n\n\nm\n0\n",                             // mid-dialogue
      "1\n\n\n\n\nm\n0\n3\n0\nE\n\n{cycles 5}{stop}",  // catch-up, then Slow mode
      "1\n\n\n\n\nm\n0\n0\n0\nC\n\nQ{cycles 40}E",     // the E path
      "{locks 0x40}9\n",                               // the lock byte carried to the end
  };
  for (const char* keys : scripts) {
    const ScriptedOutcome page = run_page_script(keys, kNow);
    ASSERT_TRUE(page.run) << page.error;
    headless_test::TempDir out;
    headless::Options options;
    options.now = script::parse_civil_time(kNow);
    options.out_dir = out.path();
    const headless::HeadlessRun runner = headless::run_headless(options, keys);
    EXPECT_EQ(page.run->end_line, headless::result_line(runner)) << keys;
    const auto expected = png::read_png(out.path() / "final.png");
    ASSERT_TRUE(expected);
    const platform::RgbImage frame = platform::render(page.run->final_screen, false);
    EXPECT_EQ(frame.width, expected->width) << keys;
    EXPECT_EQ(frame.height, expected->height) << keys;
    EXPECT_TRUE(frame.rgb == expected->rgb) << keys;
  }
}

TEST(ScriptedRun, NamesABadScriptOrClock) {
  const ScriptedOutcome bad_keys = run_page_script("{nonsense}", kNow);
  EXPECT_FALSE(bad_keys.run);
  EXPECT_EQ(bad_keys.error.rfind("keys: ", 0), 0u) << bad_keys.error;
  const ScriptedOutcome bad_now = run_page_script("1\n", "2026-02-30T00:00:00");
  EXPECT_FALSE(bad_now.run);
  EXPECT_EQ(bad_now.error, "now: expected YYYY-MM-DDTHH:MM:SS, got 2026-02-30T00:00:00");
}

}  // namespace
}  // namespace web
