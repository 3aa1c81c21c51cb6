// What one track leaves to the next after R and C at the exit prompt: the mode, the clock of
// the last Slow step, MODIFIED mode, the cumulative change, the orbit count of on-orbit runs
// and the launch line.
#include <gtest/gtest.h>

#include <string>

#include "mission/length_units.h"
#include "support/dialogue.h"
#include "track_runs.h"

namespace control_test {
namespace {

// R, the six pages from the key summary on, then C at the exit prompt.
const std::string kRerun = "R" + std::string(6, '\n') + "C\n";

using test_support::ksc_launch;
const std::string kOnOrbit = "7\n28,27,N\n80,42,W\nN\n\n\n40\n\n\n";

TEST(RunLifecycle, QuickModeCarriesOverUnlessTheNewRunCatchesUp) {
  struct Case {
    const char* name;
    std::string run1_keys;
    int run2_met_min;
    float run2_quick_mode;  // in its first cycle
  };
  const Case cases[] = {
      {"left in Quick", "Q{cycles 3}", 0, 1},
      {"left in Slow", "Q{cycles 3}S{cycles 2}", 0, 0},
      {"a catch-up runs Quick", "{wait 1}", 20, 1},
  };
  for (const Case& c : cases) {
    const TracedRun traced = run_traced(ksc_launch() + c.run1_keys + kRerun +
                                        ksc_launch(c.run2_met_min) + "{wait 130}{stop}");
    const auto run2 = traced.rows_of_run(2);
    ASSERT_FALSE(run2.empty()) << c.name;
    EXPECT_EQ(traced.value(run2[0], "quick_mode"), c.run2_quick_mode) << c.name;
    EXPECT_EQ(traced.value(run2[0], "orbit_number"), 1) << c.name;
  }
}

TEST(RunLifecycle, TheNextTracksFirstSlowStepWaitsForTheRestOfTheMinute) {
  // Run 1 steps at 0 s; R at 10 s; run 2 starts at once and may step at 60 s.
  for (const auto& [stop_after, run2_cycles] : {std::pair{"45", 0u}, std::pair{"55", 1u}}) {
    const TracedRun traced = run_traced(ksc_launch() + "{wait 10}" + kRerun + ksc_launch() +
                                        "{wait " + stop_after + "}{stop}");
    EXPECT_EQ(traced.rows_of_run(1).size(), 1u) << stop_after;
    EXPECT_EQ(traced.rows_of_run(2).size(), run2_cycles) << stop_after;
    EXPECT_EQ(traced.run.state.last_step_clock_s, run2_cycles == 0 ? 10800 : 10860) << stop_after;
  }
}

TEST(RunLifecycle, ModifiedModeAndTheCumulativeChangeCarryOver) {
  const TracedRun traced = run_traced(ksc_launch() + "Q{cycles 1}M{cycles 1}{up}{cycles 1}" +
                                      kRerun + ksc_launch() + "{cycles 2}{up}{cycles 1}{stop}");
  const auto run2 = traced.rows_of_run(2);
  ASSERT_GE(run2.size(), 3u);
  EXPECT_EQ(traced.value(run2[0], "modified_mode"), -1);
  EXPECT_EQ(traced.value(run2[0], "altitude_change_km"), 10);
  // The new run's altitude is its own answer; the change goes on adding up.
  EXPECT_EQ(static_cast<float>(traced.value(run2[0], "altitude_km")),
            static_cast<float>(160 * double{mission::kKmPerNauticalMile}));
  EXPECT_EQ(traced.value(run2[2], "altitude_change_km"), 20);
}

TEST(RunLifecycle, OnOrbitRunsContinueTheOrbitCountAndALaunchStartsAgainAtOne) {
  const TracedRun traced = run_traced(kOnOrbit + "Q{cycles 200}" + kRerun + kOnOrbit +
                                      "{cycles 2}" + kRerun + ksc_launch() + "{cycles 2}{stop}");
  const auto run1 = traced.rows_of_run(1);
  const auto run2 = traced.rows_of_run(2);
  const auto run3 = traced.rows_of_run(3);
  ASSERT_FALSE(run1.empty());
  ASSERT_FALSE(run2.empty());
  ASSERT_FALSE(run3.empty());
  const double orbits_of_run1 = traced.value(run1.back(), "orbit_number");
  EXPECT_EQ(orbits_of_run1, 3);
  EXPECT_EQ(traced.value(run2[0], "orbit_number"), orbits_of_run1);
  EXPECT_EQ(traced.value(run3[0], "orbit_number"), 1);
}

TEST(RunLifecycle, TheLaunchLineShowsTheLaunchOfItsOwnRun) {
  // Launched yesterday at 23:00, clock 03:00: a catch-up first, then R in Slow mode; the
  // rerun's typed mission time 0 stands for a launch now, not the last run's.
  test_support::Dialogue launch_time;
  launch_time.mission_time = "\n12/19/2026\n23:00\n";
  launch_time.after = "\n";
  const auto run = test_support::run_script(launch_time.script() + "{wait 1}" + kRerun +
                                            ksc_launch() + "{wait 1}{snap second}{stop}");
  const auto rows = test_support::rows_of(run.snapshots.at(0).text);
  ASSERT_GE(rows.size(), 29u);
  EXPECT_TRUE(test_support::contains(rows[28], "Launched 20-Dec-2026 at 03:00")) << rows[28];
}

}  // namespace
}  // namespace control_test
