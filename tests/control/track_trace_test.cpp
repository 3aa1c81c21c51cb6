// The model's worked figures, read off the traces of whole runs: the first step from the
// launch site, the ascent's stages and their velocities, altitude keys during the ascent,
// the end of a catch-up and the westward drift of each orbit. The golden traces pin every
// value; these say which of them are known by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/ascent_course.h"
#include "support/dialogue.h"
#include "track_runs.h"

namespace control_test {
namespace {

using test_support::ksc_launch;

const float kDefaultAltitudeKm = 296.32f;  // 160 nautical miles

TEST(TrackFigures, FirstStepAndTheDefaultOrbitsRelations) {
  const TracedRun traced = run_traced(ksc_launch(0) + "Q{cycles 100}{stop}");
  const auto rows = traced.rows_of_run(1);
  ASSERT_GE(rows.size(), 100u);
  EXPECT_NEAR(traced.value(rows[0], "sub_lon_deg"), -79.8208, 5e-4);
  EXPECT_NEAR(traced.value(rows[0], "sub_lat_deg"), 28.4467, 5e-4);
  EXPECT_NEAR(traced.value(rows[0], "period_min"), 90.3675, 5e-4);
  EXPECT_NEAR(traced.value(rows[0], "ground_period_min"), 96.418, 5e-3);
  EXPECT_NEAR(traced.value(rows[1], "period_min"), 85.397, 5e-3);  // the 50 km stage
  // After the ascent: the default orbit's rates and velocity.
  const TraceRow& on_orbit = rows[95];
  EXPECT_NEAR(traced.value(on_orbit, "orbit_rate_deg"), 3.98373, 5e-5);
  EXPECT_NEAR(traced.value(on_orbit, "ground_rate_deg"), 3.73374, 5e-5);
  EXPECT_NEAR(traced.value(on_orbit, "velocity_kmh"), 26098, 1);
  EXPECT_EQ(static_cast<float>(traced.value(on_orbit, "altitude_km")), kDefaultAltitudeKm);
}

// The ascent's course as the model's own test checks it, here through the whole program.
// The altitude behind a cycle's step is the working altitude after the cycle's stage; VEL
// starts at 0.
TEST(TrackFigures, AscentVelocitiesAndShownAltitudesByCycle) {
  const TracedRun traced = run_traced(ksc_launch(0) + "Q{cycles 120}{stop}");
  const auto rows = traced.rows_of_run(1);
  ASSERT_GE(rows.size(), 120u);
  const float alt = kDefaultAltitudeKm;
  for (const test_support::AscentCourseRow& stage : test_support::kAscentCourse) {
    for (int cycle = stage.first_cycle; cycle <= stage.last_cycle; ++cycle) {
      SCOPED_TRACE(cycle);
      const TraceRow& row = rows[static_cast<std::size_t>(cycle - 1)];
      EXPECT_EQ(static_cast<float>(traced.value(row, "velocity_kmh")),
                test_support::course_velocity_kmh(stage.velocity, alt, 0));
      EXPECT_EQ(static_cast<float>(traced.value(row, "shown_altitude_km")),
                test_support::course_altitude_km(stage.shown, alt));
      EXPECT_EQ(static_cast<float>(traced.value(row, "working_altitude_km")),
                test_support::course_altitude_km(stage.behind_step, alt));
    }
  }
}

TEST(TrackFigures, UpInCycleThirtyOfAThreeHundredKilometreOrbit) {
  const TracedRun traced = run_traced(ksc_launch(0, "300K") + "Q{cycles 29}{up}{cycles 30}{stop}");
  const auto rows = traced.rows_of_run(1);
  ASSERT_GE(rows.size(), 50u);
  EXPECT_EQ(traced.value(rows[29], "working_altitude_km"), 175);
  EXPECT_EQ(traced.value(rows[29], "altitude_km"), 175);
  EXPECT_EQ(traced.value(rows[45], "working_altitude_km"), 87.5);
}

TEST(TrackFigures, UpDuringTheFiftyKilometreStageGivesOneHundredFifty) {
  for (int cycle : {2, 12, 22}) {
    const TracedRun traced = run_traced(ksc_launch(0) + "Q{cycles " + std::to_string(cycle - 1) +
                                        "}{up}{cycles 1}{stop}");
    const auto rows = traced.rows_of_run(1);
    ASSERT_GE(rows.size(), static_cast<std::size_t>(cycle)) << cycle;
    EXPECT_EQ(traced.value(rows[static_cast<std::size_t>(cycle - 1)], "altitude_km"), 150) << cycle;
  }
}

TEST(TrackFigures, CatchUpOfOneHundredMinutesEndsAtOneHundredAndEight) {
  const TracedRun traced = run_traced(ksc_launch(100) + "{cycles 105}{stop}");
  const auto rows = traced.rows_of_run(1);
  ASSERT_GE(rows.size(), 101u);
  for (int cycle = 1; cycle < 100; ++cycle) {
    const TraceRow& row = rows[static_cast<std::size_t>(cycle - 1)];
    EXPECT_EQ(traced.value(row, "catching_up"), 1) << cycle;
    EXPECT_EQ(traced.value(row, "met_minute") + 60 * traced.value(row, "met_hour"), cycle - 1);
  }
  const TraceRow& last = rows[99];
  EXPECT_EQ(traced.value(last, "step_count"), 108);
  EXPECT_EQ(traced.value(last, "met_total_min"), 108);
  EXPECT_EQ(traced.value(last, "quick_mode"), 0);
  EXPECT_EQ(traced.value(last, "catching_up"), 0);
  EXPECT_EQ(traced.value(rows[100], "met_hour"), 1);
  EXPECT_EQ(traced.value(rows[100], "met_minute"), 48);
}

TEST(TrackFigures, EachOrbitLiesAQuarterOfItsPeriodInDegreesFurtherWest) {
  const TracedRun traced = run_traced(ksc_launch(0) + "Q{cycles 400}{stop}");
  const auto rows = traced.rows_of_run(1);
  // The cycles after the ascent where the orbit count goes up, and the longitude there.
  std::vector<double> crossing_lon;
  for (std::size_t i = 100; i < rows.size(); ++i) {
    if (traced.value(rows[i], "orbit_number") != traced.value(rows[i - 1], "orbit_number")) {
      crossing_lon.push_back(traced.value(rows[i], "sub_lon_deg"));
    }
  }
  ASSERT_GE(crossing_lon.size(), 3u);
  for (std::size_t i = 1; i < crossing_lon.size(); ++i) {
    double west = crossing_lon[i - 1] - crossing_lon[i];
    if (west < 0) west += 360;
    // Steps are whole minutes, so a crossing is seen up to one step's advance late.
    EXPECT_NEAR(west, 22.6, 4.0) << i;
  }
}

}  // namespace
}  // namespace control_test
