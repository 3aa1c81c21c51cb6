// The end of a catch-up moves step_count on by 8. A stage change of the launch ascent that
// this jump passes over is applied in the next cycle, so the track goes on at the rates of
// the stage it has reached, never at those of the stage before for good.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "mission/length_units.h"
#include "track_runs.h"

namespace control_test {
namespace {

// The default answer, 160 nautical miles.
const float kOrbitKm = static_cast<float>(160.0 * double{mission::kKmPerNauticalMile});

float stage_km(double fraction) {
  return static_cast<float>(fraction * double{kOrbitKm});
}

// From KSC with the default orbit, a typed mission time of `minutes`, then `cycles` cycles.
TracedRun launch_run(int minutes, const std::string& keys, int cycles) {
  return run_traced("1\n\n\n\n\nM\n0\n0\n" + std::to_string(minutes) + "\n\n\n" + keys +
                    "{cycles " + std::to_string(cycles) + "}{stop}");
}

TEST(CatchUpEnd, StagePassedOverByTheJumpIsApplied) {
  struct Case {
    int catch_up_min;
    float working_km;  // the stage in force in the first cycle after the catch-up
  };
  // For each stage change b (22, 45, 67, 90): the jump lands on b (b - 8), passes over it
  // (b - 7 and b), or b came inside the catch-up (b + 1); and one that reaches no change.
  const Case cases[] = {
      {13, 50.0f},          {14, stage_km(0.25)}, {15, stage_km(0.25)}, {22, stage_km(0.25)},
      {23, stage_km(0.25)}, {36, stage_km(0.25)}, {37, stage_km(0.5)},  {38, stage_km(0.5)},
      {45, stage_km(0.5)},  {46, stage_km(0.5)},  {58, stage_km(0.5)},  {59, stage_km(0.75)},
      {60, stage_km(0.75)}, {67, stage_km(0.75)}, {68, stage_km(0.75)}, {81, stage_km(0.75)},
      {82, kOrbitKm},       {83, kOrbitKm},       {85, kOrbitKm},       {90, kOrbitKm},
      {91, kOrbitKm},
  };
  // The same launch without a catch-up, in Quick mode: its cycle k + 9 starts at the step
  // that the first cycle after a catch-up of k minutes starts at.
  const TracedRun plain = launch_run(0, "Q", 110);
  const std::vector<TraceRow> plain_rows = plain.rows_of_run(1);
  ASSERT_EQ(plain_rows.size(), 110u);

  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "catch-up of " << c.catch_up_min << " minutes");
    const TracedRun traced = launch_run(c.catch_up_min, "", c.catch_up_min + 2);
    const std::vector<TraceRow> rows = traced.rows_of_run(1);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.catch_up_min + 2));
    const TraceRow& after = rows[static_cast<std::size_t>(c.catch_up_min)];
    ASSERT_EQ(traced.value(after, "step_count"), c.catch_up_min + 9);
    EXPECT_EQ(static_cast<float>(traced.value(after, "working_altitude_km")), c.working_km);

    const TraceRow& same_step = plain_rows[static_cast<std::size_t>(c.catch_up_min + 8)];
    ASSERT_EQ(plain.value(same_step, "step_count"), c.catch_up_min + 9);
    for (const char* column : {"working_altitude_km", "period_min", "ground_period_min",
                               "orbit_rate_deg", "ground_rate_deg"}) {
      EXPECT_EQ(traced.value(after, column), plain.value(same_step, column)) << column;
    }
  }
}

// A catch-up of 15 minutes ends at step 15 and jumps to 23, over the quarter stage's change
// at 22. From the next cycle on, through the later stages to the orbit, every cycle is made
// at the rates of the same launch tracked without a catch-up at the same step.
TEST(CatchUpEnd, AfterThePassedOverStageTheCourseIsThatOfAPlainLaunch) {
  const TracedRun plain = launch_run(0, "Q", 110);
  const std::vector<TraceRow> plain_rows = plain.rows_of_run(1);
  const TracedRun traced = launch_run(15, "", 100);
  const std::vector<TraceRow> rows = traced.rows_of_run(1);
  ASSERT_EQ(rows.size(), 100u);
  ASSERT_EQ(plain_rows.size(), 110u);
  for (std::size_t i = 15; i < rows.size(); ++i) {
    const double step = traced.value(rows[i], "step_count");
    SCOPED_TRACE(testing::Message() << "step " << step);
    const TraceRow& same_step = plain_rows[static_cast<std::size_t>(step) - 1];
    ASSERT_EQ(plain.value(same_step, "step_count"), step);
    for (const char* column : {"working_altitude_km", "period_min", "ground_period_min",
                               "orbit_rate_deg", "ground_rate_deg"}) {
      EXPECT_EQ(traced.value(rows[i], column), plain.value(same_step, column)) << column;
    }
  }
}

// A launch 93 minutes ago: the period reaches the orbit's own, 90.4, not the 88.9 of the
// three-quarter stage, and keeps it.
TEST(CatchUpEnd, DefaultOrbitReachesItsOwnPeriod) {
  const TracedRun traced = launch_run(85, "", 200);
  const std::vector<TraceRow> rows = traced.rows_of_run(1);
  ASSERT_EQ(rows.size(), 200u);
  EXPECT_NEAR(traced.value(rows[84], "period_min"), 88.86, 0.01);  // the catch-up's last
  for (std::size_t i = 85; i < rows.size(); ++i) {
    ASSERT_EQ(static_cast<float>(traced.value(rows[i], "period_min")), 90.3675003f)
        << "cycle " << i + 1;
  }
}

// A catch-up long enough to run in several batches steps the model as the same launch
// tracked cycle by cycle in Quick mode, in every cycle up to its last, and counts them all. (The
// velocity is left out: outside a catch-up the panel's step sets it to the stage just reached.)
TEST(CatchUp, ModelAsInATrackCycleByCycle) {
  constexpr int kMinutes = 10000;  // more than two batches
  const TracedRun caught_up = launch_run(kMinutes, "", kMinutes - 1);
  const TracedRun plain = launch_run(0, "Q", kMinutes - 1);
  const std::vector<TraceRow> rows = caught_up.rows_of_run(1);
  const std::vector<TraceRow> plain_rows = plain.rows_of_run(1);
  // The catch-up's cycles before its last; that one ends it and moves the step on.
  const auto compared = static_cast<std::size_t>(kMinutes - 1);
  ASSERT_GE(rows.size(), compared);
  ASSERT_GE(plain_rows.size(), compared);
  // The host, which does not see the catch-up, learns of its cycles a batch at a time.
  EXPECT_EQ(caught_up.run.cycles, static_cast<std::int64_t>(caught_up.rows.size()));
  for (std::size_t i = 0; i < compared; ++i) {
    ASSERT_EQ(caught_up.value(rows[i], "catching_up"), 1) << "cycle " << i + 1;
    for (const char* column :
         {"step_count", "met_total_min", "met_day", "met_hour", "met_minute", "sub_lat_deg",
          "sub_lon_deg", "orbit_angle_deg", "orbit_number", "working_altitude_km", "period_min",
          "orbit_rate_deg", "ground_rate_deg"}) {
      ASSERT_EQ(caught_up.value(rows[i], column), plain.value(plain_rows[i], column))
          << column << " in cycle " << i + 1;
    }
  }
}

}  // namespace
}  // namespace control_test
