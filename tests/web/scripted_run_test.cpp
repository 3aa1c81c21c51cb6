// The page's scripted mode against the headless runner: the same script on the same clock
// gives the same end line and the same final frame.
#include "hosts/web/scripted_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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
  // As the programs' --now says it, the years included.
  EXPECT_EQ(bad_now.error,
            "now=2026-02-30T00:00:00: expected a local time YYYY-MM-DDTHH:MM:SS in the years "
            "1753 to 2078");
}

// The same element set in the address and given to the runner: the same answers typed, the
// same run, the same object line; a bad one is named as the runner names it.
TEST(ScriptedRun, AnElementSetTypesTheAnswersAsTheRunnerDoes) {
  const std::string iss =
      "ISS (ZARYA)\n"
      "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";
  const char* now = "2008-09-21T20:00:00";
  const char* keys = "\n\n{cycles 3}{stop}";
  const auto utc = [](const platform::ClockReading&) { return std::int32_t{0}; };
  const ScriptedOutcome page = run_page_script(keys, now, nullptr, utc, PageElements{iss, "zarya"});
  ASSERT_TRUE(page.run) << page.error;
  EXPECT_EQ(page.object_line, "ISS (ZARYA): elements 1.3 days old");
  headless_test::TempDir out;
  std::ofstream(out.path() / "iss.tle") << iss;
  headless::Options options;
  options.now = script::parse_civil_time(now);
  options.zone = utc;
  options.out_dir = out.path();
  options.elements_path = out.path() / "iss.tle";
  options.object = "zarya";
  const headless::HeadlessRun runner = headless::run_headless(options, keys);
  EXPECT_EQ(page.run->end_line, headless::result_line(runner));
  EXPECT_EQ(page.run->end_line, "ended=script exit=0 cycles=3 lock=0x00");
  const auto expected = png::read_png(out.path() / "final.png");
  ASSERT_TRUE(expected);
  EXPECT_TRUE(platform::render(page.run->final_screen, false).rgb == expected->rgb);

  const ScriptedOutcome bad =
      run_page_script(keys, now, nullptr, utc, PageElements{iss.substr(0, 80), ""});
  EXPECT_FALSE(bad.run);
  EXPECT_EQ(bad.error.rfind("elements: line 2: ", 0), 0u) << bad.error;
}

// Sets fetched from an address that are no sets: the error names the address first, as the
// runner's does.
TEST(ScriptedRun, FetchedSetsThatAreNoSetsNameTheirAddress) {
  const auto utc = [](const platform::ClockReading&) { return std::int32_t{0}; };
  const auto error = [&](std::string_view from) {
    const ScriptedOutcome bad = run_page_script("\n", "2008-09-21T20:00:00", nullptr, utc,
                                                PageElements{"<html></html>\n", "", from});
    EXPECT_FALSE(bad.run);
    return bad.error;
  };
  const std::string pasted = error("");
  ASSERT_EQ(pasted.rfind("elements: ", 0), 0u) << pasted;
  EXPECT_EQ(error("https://example.org/sets"),
            "elements: https://example.org/sets: " + pasted.substr(10));
}

}  // namespace
}  // namespace web
