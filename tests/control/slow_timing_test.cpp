// Slow mode: a step is due once 60 s of clock have passed since the last Slow step, counted
// across midnight; the clock starts the first run with no step behind it (0 s).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control/spy_host.h"
#include "support/dialogue.h"

namespace control_test {
namespace {

TEST(SlowTiming, StepsComeSixtySecondsApartAlsoAcrossMidnight) {
  struct Case {
    const char* start;
    const char* stop_after_s;
    std::int64_t cycles;
    float last_step_clock_s;
  };
  const Case cases[] = {
      {"2026-12-20T03:00:00", "0.5", 1, 10800},  // the first step comes at once
      {"2026-12-20T03:00:00", "59.9", 1, 10800},
      {"2026-12-20T03:00:00", "60.1", 2, 10860},
      {"2026-12-20T23:59:30", "59.9", 1, 86370},
      {"2026-12-20T23:59:30", "100", 2, 30},  // 00:00:30, not at midnight
      {"2026-12-20T23:59:30", "545", 10, 510},
      // A clock below 60 s has not yet passed the minute since 0 s.
      {"2026-12-20T00:00:20", "39.9", 0, 0},
      {"2026-12-20T00:00:20", "40.1", 1, 60},
      {"2026-12-20T00:00:00", "70", 1, 60},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.start) + " +" + c.stop_after_s;
    const auto run = test_support::run_script(
        test_support::ksc_launch() + "{wait " + std::string(c.stop_after_s) + "}{stop}", c.start);
    EXPECT_EQ(run.cycles, c.cycles) << name;
    EXPECT_EQ(run.state.last_step_clock_s, c.last_step_clock_s) << name;
    EXPECT_EQ(run.state.quick_mode, 0) << name;
  }
}

TEST(SlowTiming, KeysInTheWaitActAtOnceAndAddUp) {
  // Two Ups and a Down within one minute: each acts as it is read, the step still waits.
  const auto run = test_support::run_script(
      test_support::ksc_launch() + "{wait 95}{up}{wait 5}{up}{wait 5}{down}{wait 1}{stop}");
  EXPECT_EQ(run.cycles, 2);
  EXPECT_EQ(run.state.altitude_change_km, 100);
  EXPECT_EQ(run.state.step_count, 2);
}

TEST(SlowTiming, TheHostLearnsWhenTheNextStepIsDue) {
  // Each empty poll of the wait hands the host the time left to the next step, so it can
  // sleep until then: the clock at the call plus that time is the step's moment.
  for (const char* start : {"2026-12-20T03:00:00", "2026-12-20T23:59:30"}) {
    const SpiedRun spied = run_spied("1\n\n\n\n\nM\n0\n0\n0\n\n\n{wait 130}{stop}", start);
    ASSERT_EQ(spied.run.cycles, 3) << start;
    ASSERT_GT(spied.slow_waits.size(), 100u) << start;
    // The first step came at once, at the start; the first wait follows one empty poll later.
    const double start_s = spied.slow_waits.front().clock_s - 0.01;
    double last_due_s = -1;
    int minutes = 0;
    for (const SlowWait& wait : spied.slow_waits) {
      EXPECT_GT(wait.seconds_to_step, 0) << start;
      EXPECT_LE(wait.seconds_to_step, 60) << start;
      const double due_s = std::fmod(wait.clock_s + wait.seconds_to_step, 86400.0);
      EXPECT_LT(std::abs(std::remainder(due_s - start_s, 60.0)), 0.015)
          << start << ": at " << wait.clock_s << " due in " << wait.seconds_to_step;
      if (std::abs(due_s - last_due_s) > 1) ++minutes;
      last_due_s = due_s;
    }
    EXPECT_EQ(minutes, 3) << start;  // one due moment per step waited for
  }
}

}  // namespace
}  // namespace control_test
