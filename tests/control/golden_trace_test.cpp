// Whole tracks against their golden traces: each scenario's key script (golden/NAME.keys)
// is run headless at a fixed clock and its trace compared, byte for byte, with
// golden/NAME.csv. Together the scenarios cover the ascent with keys, catch-ups of minutes
// and of more than a day, an on-orbit start, a launch still to come after a rerun, a polar
// and a period answer, statute miles and every command key.
#include <gtest/gtest.h>

#include <string>

#include "headless/temp_dir.h"
#include "hosts/headless/headless_run.h"
#include "hosts/script/civil_time.h"
#include "support/golden_text.h"
#include "track_runs.h"

namespace control_test {
namespace {

const std::string kGoldenDir = "tests/control/golden/";

class GoldenTrace : public testing::TestWithParam<const char*> {};

TEST_P(GoldenTrace, TraceMatchesItsGoldenFile) {
  const std::string name = GetParam();
  const std::string keys =
      test_support::read_text_file(test_support::source_path(kGoldenDir + name + ".keys"));
  ASSERT_FALSE(keys.empty()) << name;
  const TracedRun traced = run_traced(keys);
  EXPECT_TRUE(test_support::matches_golden_text(traced.trace_text, kGoldenDir + name + ".csv"));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenTrace,
                         testing::Values("ascent_every_key", "up_during_ascent", "typical_catch_up",
                                         "day_catch_up", "on_orbit_then_launch_to_come",
                                         "polar_period", "statute_miles"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param);
                         });

// The screen the moment a catch-up ends, at the first key poll after it: the display
// rebuilt around the anchor dot, the locate circle at the point reached, the panel in Slow
// mode. The typical run at 03:00 catches up 172 minutes.
TEST(GoldenCatchUpEnd, ScreenMatchesItsGoldenPicture) {
  headless_test::TempDir dir;
  headless::Options options;
  options.now = script::parse_civil_time(kStartTime);
  options.out_dir = dir.path();
  headless::run_headless(options, "1" + std::string(11, '\n') + "{snap end}{stop}");
  const std::string png = test_support::read_text_file(dir.path() / "end.png");
  ASSERT_FALSE(png.empty());
  EXPECT_TRUE(test_support::matches_golden_text(png, kGoldenDir + "end_of_catch_up.png"));
}

}  // namespace
}  // namespace control_test
