/*
 * Pins the orbit formulas from three sides: exact results at the 35785 km reference, values given
 * to fixed digits, and separate single-precision recomputations. Altitudes go through
 * relations_at, which fills a mission state; the ground period left there is then passed to
 * orbit_velocity_kmh, so the velocity checks depend on the state update too. The inverse,
 * altitude_from_period, is checked alone and by feeding its result back in. The guard tests mark
 * where the formulas stop being usable, and check that the relations are finite at the altitudes
 * the guard accepts.
 */
#include "orbit/orbit_relations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orbit/orbit_constants.h"
#include "orbit/orbit_guards.h"

namespace {

using orbit::altitude_from_period;
using orbit::orbit_relations_for;
using orbit::orbit_velocity_kmh;

mission::MissionState relations_at(float working_altitude_km) {
  mission::MissionState state;
  state.working_altitude_km = working_altitude_km;
  orbit::update_orbit_relations(state);
  return state;
}

TEST(OrbitRelations, ReferenceOrbitIsExact) {
  const mission::MissionState s = relations_at(35785.0f);
  EXPECT_EQ(s.period_min, 1440.0f);
  // This is 1440 * 1440 * 1024: the earth's turn of 1440.0009765625 min exceeds the period by
  // exactly 1/1024 min, and dividing by that difference multiplies by 1024.
  EXPECT_EQ(s.ground_period_min, 2123366400.0f);
  EXPECT_EQ(s.orbit_rate_deg, 0.25f);
  EXPECT_NEAR(s.ground_rate_deg, 1.7e-7, 0.05e-7);
  EXPECT_NEAR(orbit_velocity_kmh(35785.0f, s.ground_period_min), 0.0075, 0.00005);
}

// Values the help pages and the panel show, to the digits given there.
struct RelationCase {
  float altitude_km;
  double period_min, period_tol;
  double ground_period_min, ground_period_tol;
  double orbit_rate_deg, orbit_rate_tol;
  double ground_rate_deg, ground_rate_tol;
  double velocity_kmh, velocity_tol;
};

// clang-format off
constexpr RelationCase kRelationCases[] = {
  // altitude  period             ground period         orbit rate          ground rate          velocity
  {296.32f,    90.3675, 5e-5,     96.418, 5e-4,         3.98373, 5e-6,      3.73374, 5e-6,       26098, 0.5},
  {36000.0f,   1451.03, 5e-3,     -189394, 0.5,         360 / 1451.03, 1e-6, -0.0019, 0.00005,   -84, 0.5},
};
// clang-format on

TEST(OrbitRelations, KnownOrbits) {
  for (const RelationCase& c : kRelationCases) {
    SCOPED_TRACE(c.altitude_km);
    const mission::MissionState s = relations_at(c.altitude_km);
    EXPECT_NEAR(s.period_min, c.period_min, c.period_tol);
    // At 36000 km the period is longer than the earth's turn, so the ground period, ground rate
    // and velocity all change sign, and the sign is part of the check.
    EXPECT_NEAR(s.ground_period_min, c.ground_period_min, c.ground_period_tol);
    EXPECT_NEAR(s.orbit_rate_deg, c.orbit_rate_deg, c.orbit_rate_tol);
    EXPECT_NEAR(s.ground_rate_deg, c.ground_rate_deg, c.ground_rate_tol);
    EXPECT_NEAR(orbit_velocity_kmh(c.altitude_km, s.ground_period_min), c.velocity_kmh,
                c.velocity_tol);
  }
}

TEST(OrbitRelations, FirstAscentStagePeriod) {
  EXPECT_NEAR(relations_at(50.0f).period_min, 85.397, 5e-4);
}

TEST(OrbitRelations, AltitudeFromPeriod) {
  EXPECT_EQ(altitude_from_period(1440.0f), 35785.0f);
  const float altitude_km = altitude_from_period(90.0f);
  EXPECT_NEAR(altitude_km, 278.26, 0.005);
  // The period in force is the one recomputed from the altitude, a hair short of 90.
  const float period_min = relations_at(altitude_km).period_min;
  EXPECT_NEAR(period_min, 89.99999, 5e-6);
  // The round trip must stay strictly below 90; a result rounded back to 90 would pass the
  // tolerance above but fail here.
  EXPECT_LT(period_min, 90.0f);
}

TEST(OrbitRelations, BelowTheSurfaceIsStillAnOrbit) {
  const mission::MissionState s = relations_at(-100.0f);
  EXPECT_GT(s.period_min, 0.0f);
  EXPECT_LT(s.period_min, relations_at(0.0f).period_min);
}

// Straight single-precision versions, written from the physics rather than from the code:
// r^1.5 as r * sqrt(r), the ground rate as the orbit rate less the earth's turn.
float single_period_min(float altitude_km) {
  // The ratio is 1 at 35785 km. At 4177 km it is 10536 / 42144 = 0.25, giving 0.25 * 0.5 * 1440 =
  // 180 min.
  const float ratio = (altitude_km + 6359.0f) / 42144.0f;
  return ratio * std::sqrt(ratio) * 1440.0f;
}

float single_ground_rate_deg(float period_min) {
  // Close to 35785 km the two terms nearly cancel and few digits survive, so this form only serves
  // for altitudes well below it.
  return 360.0f / period_min * (1440.0009765625f / 1440.0f) - 0.25f;
}

float single_velocity_kmh(float altitude_km, float ground_period_min) {
  // The radius here is 6378.388, not the 6359 used for the period. With 6359 the velocity at
  // 296.32 km would come out near 26022 instead of 26098, far outside that case's tolerance.
  const float circumference_km = 2.0f * 3.1415925f * (altitude_km + 6378.388f);
  return circumference_km / ground_period_min * 60.0f;
}

float single_altitude_km(float period_min) {
  const float ratio = period_min / 1440.0f;
  return std::cbrt(ratio * ratio) * 42144.0f - 6359.0f;
}

TEST(OrbitRelations, AgreeWithSinglePrecisionRecomputation) {
  for (float altitude_km : {-3000.0f, 50.0f, 74.08f, 296.32f, 555.6f, 2000.0f, 20000.0f}) {
    SCOPED_TRACE(altitude_km);
    const mission::MissionState s = relations_at(altitude_km);
    EXPECT_FLOAT_EQ(s.period_min, single_period_min(altitude_km));
    EXPECT_NEAR(s.ground_rate_deg, single_ground_rate_deg(s.period_min),
                2e-6 * std::fabs(s.ground_rate_deg));
    EXPECT_FLOAT_EQ(orbit_velocity_kmh(altitude_km, s.ground_period_min),
                    single_velocity_kmh(altitude_km, s.ground_period_min));
  }
  for (float period_min : {60.0f, 90.0f, 120.0f, 720.0f, 1440.0f, 3000.0f}) {
    SCOPED_TRACE(period_min);
    // Near 62386 km, the answer for 3000 min, neighbouring singles are about 0.0039 apart, so 2e-3
    // does not allow even one step of difference there.
    EXPECT_NEAR(altitude_from_period(period_min), single_altitude_km(period_min), 2e-3);
  }
}

// The one altitude whose period is the earth's turn: the ground period divides by zero.
constexpr float kEarthTurnAltitudeKm = 35785.01953125f;

TEST(OrbitGuards, OrbitDefined) {
  // Ties the altitude constant to the formula: if the period's constants change, this stops the
  // test before the cases around that altitude lose their meaning.
  ASSERT_EQ(orbit_relations_for(kEarthTurnAltitudeKm).period_min, orbit::kEarthTurnMin);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float altitude_km;
    bool defined;
  };
  const Case cases[] = {
      {296.32f, true},
      {35785.0f, true},
      {-6000.0f, true},
      {std::nextafter(-6359.0f, 0.0f), true},
      {-6359.0f, false},
      {-7000.0f, false},
      {kEarthTurnAltitudeKm, false},
      {std::nextafter(kEarthTurnAltitudeKm, 0.0f), true},
      {std::nextafter(kEarthTurnAltitudeKm, inf), true},
      {1e20f, true},
      {1e30f, false},  // the period no longer fits a single
      {inf, false},
      {nan, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitude_km);
    EXPECT_EQ(orbit::orbit_defined(c.altitude_km), c.defined);
    if (c.defined) {
      const mission::MissionState s = relations_at(c.altitude_km);
      EXPECT_TRUE(std::isfinite(s.period_min) && std::isfinite(s.ground_period_min) &&
                  std::isfinite(s.orbit_rate_deg) && std::isfinite(s.ground_rate_deg));
    }
  }
}

// A positive period is not enough; the altitude it leads to must also lie above -6359. By
// single_altitude_km, 1e-5 min gives a radius near 0.15 km, which survives the subtraction, while
// 1e-10 gives about 0.00007 km, which is rounded away. Squaring also hides the sign, so -5 would
// give the same altitude as 5.
TEST(OrbitGuards, PeriodAnswerValid) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float period_min;
    bool valid;
  };
  const Case cases[] = {
      {90.0f, true}, {1440.0f, true}, {1e-5f, true},
      {0.0f, false}, {-5.0f, false},  {1e-10f, false},  // rounds to an altitude of exactly -6359
      {inf, false},  {nan, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period_min);
    EXPECT_EQ(orbit::period_answer_valid(c.period_min), c.valid);
  }
}

}  // namespace
