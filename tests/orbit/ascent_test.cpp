#include "orbit/ascent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "control/key_poll.h"
#include "orbit/ground_track.h"
#include "orbit/orbit_relations.h"
#include "orbit/split_met.h"
#include "support/ascent_course.h"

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

  // The Up and Down keys' change, as the key poll makes it.
  void change_altitude(float step_km) { control::altitude_step(s_, step_km); }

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

using test_support::AscentAltitude;
using test_support::course_altitude_km;
using test_support::course_velocity_kmh;

TEST_F(AscentTest, LaunchFollowsTheStagedCourse) {
  const float alt = 296.32f;
  start_launch(alt);
  const float first_advance_deg = std::cos(28.45f * 3.1415925f / 180.0f);

  for (const test_support::AscentCourseRow& row : test_support::kAscentCourse) {
    for (int cycle = row.first_cycle; cycle <= row.last_cycle; ++cycle) {
      SCOPED_TRACE(cycle);
      begin_cycle();
      if (row.behind_step == AscentAltitude::set_up) {
        EXPECT_EQ(behind_step_.working_altitude_km, alt);
        EXPECT_EQ(behind_step_.period_min, orbit::orbit_relations_for(alt).period_min);
        EXPECT_FLOAT_EQ(behind_step_.orbit_rate_deg, first_advance_deg);
        EXPECT_EQ(behind_step_.ground_rate_deg, behind_step_.orbit_rate_deg);
      } else {
        expect_step_behind(course_altitude_km(row.behind_step, alt));
      }
      end_cycle();
      EXPECT_EQ(s_.step_count, static_cast<float>(cycle));
      EXPECT_EQ(s_.velocity_kmh, course_velocity_kmh(row.velocity, alt, kVelocityBeforeKmh));
      EXPECT_EQ(s_.shown_altitude_km, course_altitude_km(row.shown, alt));
    }
  }
  EXPECT_NEAR(s_.velocity_kmh, 26098, 0.5);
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

// The stage change that a catch-up's jump of the step count passes over, which the next
// cycle then applies (the tracking loop's use of it: control/catch_up_stage_test.cpp).
TEST_F(AscentTest, LastStageChangeWithinASpanOfSteps) {
  start_launch(296.32f);
  struct Case {
    double first, last;
    double change;  // 0: none
  };
  const Case cases[] = {
      {1, 21, 0},  {14, 21, 0},  {15, 22, 22}, {22, 29, 22}, {23, 30, 0},  {38, 45, 45},
      {46, 53, 0}, {60, 67, 67}, {83, 90, 90}, {91, 98, 0},  {1, 200, 90}, {40, 70, 67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " to " << c.last);
    const std::optional<double> change = orbit::last_stage_change_within(s_, c.first, c.last);
    if (c.change == 0) {
      EXPECT_FALSE(change.has_value());
    } else {
      EXPECT_EQ(change, c.change);
    }
  }
  s_.on_orbit = true;
  EXPECT_FALSE(orbit::last_stage_change_within(s_, 1, 200).has_value());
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
