// Whole tracks against their golden traces: each scenario's key script (golden/NAME.keys)
// is run headless at a fixed clock and its trace compared, byte for byte, with
// golden/NAME.csv. Together the scenarios cover the ascent with keys, catch-ups of minutes
// and of more than a day, an on-orbit start, a launch still to come after a rerun, a polar
// and a period answer, statute miles and every command key.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/program.h"
#include "hosts/script/civil_time.h"
#include "hosts/script/end_line.h"
#include "hosts/script/key_script.h"
#include "support/golden_image.h"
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
  std::optional<platform::Screen> end;
  script::ScriptHost host(
      script::parse_key_script("1" + std::string(11, '\n') + "{snap end}{stop}"),
      *script::parse_civil_time(kStartTime),
      [&end](const std::string&, const platform::Screen& screen) { end = screen; });
  mission::MissionState state;
  script::run_scripted(host, [&] { return app::run_program(host, state); });
  ASSERT_TRUE(end.has_value());
  EXPECT_TRUE(test_support::matches_golden_picture(*end, kGoldenDir + "end_of_catch_up.png"));
}

}  // namespace
}  // namespace control_test
