#include "orbit/ascent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "orbit/ground_track.h"
#include "orbit/orbit_relations.h"
#include "orbit/split_met.h"

namespace {

constexpr float kVelocityBeforeKmh = 1234.5f;  // left by whatever ran before the track
constexpr float kShownBeforeKm = 999.0f;

class AscentTest : public ::testing::Test {
 protected:
  // A launch from KSC heading south, its track prepared with a 90-step ascent.
  void start_launch(float altitude_km, bool on_orbit = false) {
    s_.site_lat_deg = 28.45f;
    s_.site_lon_deg = -80.7f;
    s_.heading = "S";
    s_.altitude_km = altitude_km;
    s_.inclination_deg = 0;
    s_.orbit_number = 1;
    s_.on_orbit = on_orbit;
    s_.velocity_kmh = kVelocityBeforeKmh;
    s_.shown_altitude_km = kShownBeforeKm;
    orbit::set_up_ground_track(s_);
    s_.ascent_steps = 90;
    orbit::start_ground_track(s_);
  }

  // The first half of a tracking cycle: up to and including the step.
  void begin_cycle() {
    orbit::split_met(s_);
    orbit::update_ascent(s_);
    behind_step_ = s_;
    orbit::propagate_step(s_);
  }

  // The rest: the minute, then the panel's view of the ascent.
  void end_cycle() {
    s_.met_total_min = s_.met_total_min + 1;
    orbit::update_shown_ascent(s_);
  }

  void run_cycle() {
    begin_cycle();
    end_cycle();
  }

  // The key handler's altitude change, as the Up and Down keys make it.
  void change_altitude(float step_km) {
    s_.working_altitude_km = s_.working_altitude_km + step_km;
    s_.altitude_change_km = s_.altitude_change_km + step_km;
    orbit::update_orbit_relations(s_);
    s_.altitude_km = s_.working_altitude_km;
  }

  // The step was made with the relations of this altitude.
  void expect_step_behind(float altitude_km) const {
    const orbit::OrbitRelations r = orbit::orbit_relations_for(altitude_km);
    EXPECT_EQ(behind_step_.working_altitude_km, altitude_km);
    EXPECT_EQ(behind_step_.period_min, r.period_min);
    EXPECT_EQ(behind_step_.ground_period_min, r.ground_period_min);
    EXPECT_EQ(behind_step_.orbit_rate_deg, r.orbit_rate_deg);
    EXPECT_EQ(behind_step_.ground_rate_deg, r.ground_rate_deg);
  }

  mission::MissionState s_;
  mission::MissionState behind_step_;
};

enum class Behind { set_up, first_stage, quarter, half, three_quarter, full };
enum class Velocity { before, v2637, v5843, v9079, v28387, formula_with_stage_ground, formula };
enum class Shown { first_stage, quarter, half, three_quarter, full };

struct CourseRow {
  int first_cycle, last_cycle;
  Behind behind;
  Velocity velocity;
  Shown shown;
};

// clang-format off
constexpr CourseRow kCourse[] = {
  // cycles     altitude behind the step  VEL shown                            ALTITUDE shown
  {1,   1,      Behind::set_up,           Velocity::before,                    Shown::first_stage},
  {2,   21,     Behind::first_stage,      Velocity::v2637,                     Shown::first_stage},
  {22,  22,     Behind::first_stage,      Velocity::v5843,                     Shown::quarter},
  {23,  30,     Behind::quarter,          Velocity::v5843,                     Shown::quarter},
  {31,  39,     Behind::quarter,          Velocity::v9079,                     Shown::half},
  {40,  45,     Behind::quarter,          Velocity::v28387,                    Shown::three_quarter},
  {46,  67,     Behind::half,             Velocity::v9079,                     Shown::full},
  {68,  90,     Behind::three_quarter,    Velocity::v28387,                    Shown::full},
  {91,  91,     Behind::full,             Velocity::formula_with_stage_ground, Shown::full},
  {92,  120,    Behind::full,             Velocity::formula,                   Shown::full},
};
// clang-format on

TEST_F(AscentTest, LaunchFollowsTheStagedCourse) {
  const float alt = 296.32f;
  start_launch(alt);
  const float quarter = 0.25f * alt;
  const float half = 0.5f * alt;
  const float three_quarter = 0.75f * alt;
  const float first_advance_deg = std::cos(28.45f * 3.1415925f / 180.0f);
  const float stage_ground_period_min = orbit::orbit_relations_for(three_quarter).ground_period_min;
  const float full_ground_period_min = orbit::orbit_relations_for(alt).ground_period_min;

  for (const CourseRow& row : kCourse) {
    for (int cycle = row.first_cycle; cycle <= row.last_cycle; ++cycle) {
      SCOPED_TRACE(cycle);
      begin_cycle();
      switch (row.behind) {
        case Behind::set_up:
          EXPECT_EQ(behind_step_.working_altitude_km, alt);
          EXPECT_EQ(behind_step_.period_min, orbit::orbit_relations_for(alt).period_min);
          EXPECT_FLOAT_EQ(behind_step_.orbit_rate_deg, first_advance_deg);
          EXPECT_EQ(behind_step_.ground_rate_deg, behind_step_.orbit_rate_deg);
          break;
        case Behind::first_stage:
          expect_step_behind(50.0f);
          break;
        case Behind::quarter:
          expect_step_behind(quarter);
          break;
        case Behind::half:
          expect_step_behind(half);
          break;
        case Behind::three_quarter:
          expect_step_behind(three_quarter);
          break;
        case Behind::full:
          expect_step_behind(alt);
          break;
      }
      end_cycle();
      EXPECT_EQ(s_.step_count, static_cast<float>(cycle));
      switch (row.velocity) {
        case Velocity::before:
          EXPECT_EQ(s_.velocity_kmh, kVelocityBeforeKmh);
          break;
        case Velocity::v2637:
          EXPECT_EQ(s_.velocity_kmh, 2637.0f);
          break;
        case Velocity::v5843:
          EXPECT_EQ(s_.velocity_kmh, 5843.0f);
          break;
        case Velocity::v9079:
          EXPECT_EQ(s_.velocity_kmh, 9079.0f);
          break;
        case Velocity::v28387:
          EXPECT_EQ(s_.velocity_kmh, 28387.0f);
          break;
        case Velocity::formula_with_stage_ground:
          EXPECT_EQ(s_.velocity_kmh, orbit::orbit_velocity_kmh(alt, stage_ground_period_min));
          break;
        case Velocity::formula:
          EXPECT_EQ(s_.velocity_kmh, orbit::orbit_velocity_kmh(alt, full_ground_period_min));
          EXPECT_NEAR(s_.velocity_kmh, 26098, 0.5);
          break;
      }
      switch (row.shown) {
        case Shown::first_stage:
          EXPECT_EQ(s_.shown_altitude_km, 50.0f);
          break;
        case Shown::quarter:
          EXPECT_EQ(s_.shown_altitude_km, quarter);
          break;
        case Shown::half:
          EXPECT_EQ(s_.shown_altitude_km, half);
          break;
        case Shown::three_quarter:
          EXPECT_EQ(s_.shown_altitude_km, three_quarter);
          break;
        case Shown::full:
          EXPECT_EQ(s_.shown_altitude_km, alt);
          break;
      }
    }
  }
}

TEST_F(AscentTest, NothingChangesBeforeTheFirstStep) {
  start_launch(296.32f);
  const mission::MissionState before = s_;
  orbit::update_shown_ascent(s_);  // the full panel redraw as the track opens
  orbit::update_ascent(s_);
  EXPECT_EQ(s_.velocity_kmh, before.velocity_kmh);
  EXPECT_EQ(s_.shown_altitude_km, before.shown_altitude_km);
  EXPECT_EQ(s_.working_altitude_km, before.working_altitude_km);
  EXPECT_EQ(s_.period_min, before.period_min);
  EXPECT_EQ(s_.orbit_rate_deg, before.orbit_rate_deg);
  EXPECT_EQ(s_.ground_rate_deg, before.ground_rate_deg);
}

// A catch-up ending at step 15 jumps to 23: the quarter stage is passed over and the first
// stage stays in force until the half stage.
TEST_F(AscentTest, CatchUpJumpSkipsTheQuarterStage) {
  const float alt = 296.32f;
  start_launch(alt);
  while (s_.step_count < 15) run_cycle();
  s_.step_count = s_.step_count + 8;
  s_.met_total_min = s_.met_total_min + 8;
  while (s_.step_count < 45) {
    SCOPED_TRACE(s_.step_count);
    begin_cycle();
    expect_step_behind(50.0f);
    end_cycle();
  }
  begin_cycle();
  expect_step_behind(0.5f * alt);
}

// Up in cycle 30 of a 300 km launch: the quarter stage's 75 km plus 100 becomes the orbit's
// altitude, and the later stages take their fractions of it.
TEST_F(AscentTest, AltitudeKeyDuringAStageSetsTheOrbit) {
  start_launch(300.0f);
  while (s_.step_count < 29) run_cycle();
  begin_cycle();  // cycle 30
  expect_step_behind(75.0f);
  change_altitude(100.0f);
  end_cycle();
  EXPECT_EQ(s_.altitude_km, 175.0f);
  EXPECT_EQ(s_.working_altitude_km, 175.0f);
  EXPECT_EQ(s_.altitude_change_km, 100.0f);

  struct Expected {
    int cycle;
    float behind_km;
  };
  const Expected expected[] = {{31, 175.0f},  {45, 175.0f},  {46, 87.5f},  {67, 87.5f},
                               {68, 131.25f}, {90, 131.25f}, {91, 175.0f}, {92, 175.0f}};
  for (const Expected& e : expected) {
    while (s_.step_count < static_cast<float>(e.cycle - 1)) run_cycle();
    SCOPED_TRACE(e.cycle);
    begin_cycle();
    expect_step_behind(e.behind_km);
    end_cycle();
  }
  EXPECT_EQ(s_.shown_altitude_km, 175.0f);
}

TEST_F(AscentTest, OnOrbitFollowsTheAltitudeFromTheFirstCycle) {
  const float alt = 296.32f;
  start_launch(alt, /*on_orbit=*/true);
  begin_cycle();
  expect_step_behind(alt);
  change_altitude(10.0f);
  end_cycle();
  EXPECT_EQ(s_.shown_altitude_km, 306.32f);
  EXPECT_EQ(s_.velocity_kmh,
            orbit::orbit_velocity_kmh(alt, orbit::orbit_relations_for(alt).ground_period_min));

  begin_cycle();
  expect_step_behind(306.32f);
  end_cycle();
  EXPECT_EQ(s_.velocity_kmh, orbit::orbit_velocity_kmh(
                                 306.32f, orbit::orbit_relations_for(306.32f).ground_period_min));
  EXPECT_LT(s_.velocity_kmh,
            orbit::orbit_velocity_kmh(alt, orbit::orbit_relations_for(alt).ground_period_min));
}

// After the ascent the relations are no longer recomputed by the profile; a changed altitude
// still shows at once in the velocity of the next cycle.
TEST_F(AscentTest, AfterTheAscentTheVelocityFollowsTheAltitude) {
  start_launch(296.32f);
  while (s_.step_count < 95) run_cycle();
  begin_cycle();
  change_altitude(-100.0f);
  end_cycle();
  begin_cycle();
  expect_step_behind(196.32f);
  end_cycle();
  EXPECT_EQ(s_.velocity_kmh, orbit::orbit_velocity_kmh(
                                 196.32f, orbit::orbit_relations_for(196.32f).ground_period_min));
}

}  // namespace
