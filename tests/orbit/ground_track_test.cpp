/*
 * Tests the ground track from set-up to single steps. Set-up turns site, heading, inclination and
 * altitude into a node longitude, a start phase and the advances per step; start_ground_track then
 * opens the track, and propagate_step moves it on, counting orbits as it crosses the equator. The
 * calls must come in that order, although some tests fill the state by hand to place one step
 * exactly. The guard inclination_reachable is tested alongside, because set-up relies on it to
 * keep its arcsine in range.
 */
#include "orbit/ground_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "orbit/ascent.h"
#include "orbit/orbit_guards.h"
#include "orbit/orbit_relations.h"

namespace {

// Builds a fresh state and runs set-up only; a caller that wants to step must call
// start_ground_track first. An inclination of 0 asks for the default, which is the site's own
// latitude.
mission::MissionState set_up(float lat_deg, float lon_deg, const std::string& heading,
                             float inclination_deg, float altitude_km = 296.32f) {
  mission::MissionState state;
  state.site_lat_deg = lat_deg;
  state.site_lon_deg = lon_deg;
  state.heading = heading;
  state.inclination_deg = inclination_deg;
  state.altitude_km = altitude_km;
  state.orbit_number = 1;
  orbit::set_up_ground_track(state);
  return state;
}

TEST(SetUpGroundTrack, KscDefaultStartsAtTheNorthernmostPoint) {
  for (const char* heading : {"N", "S"}) {
    SCOPED_TRACE(heading);
    mission::MissionState s = set_up(28.45f, -80.7f, heading, 0.0f);
    EXPECT_EQ(s.inclination_deg, 28.45f);
    EXPECT_EQ(s.latitude_ratio, 1.0f);
    EXPECT_EQ(s.start_phase_deg, 90.0f);
    // With the default inclination the ratio is 28.45 / 28.45 = 1, whose arcsine is 90 degrees,
    // and the node lies that far west of the site: -80.7 - 90 = -170.7. At this point both
    // headings give the same node.
    EXPECT_NEAR(s.node_lon_deg, -170.7, 5e-5);
    EXPECT_EQ(s.working_altitude_km, 296.32f);
    // The period stays that of the orbit; both advances become cos(inclination).
    EXPECT_EQ(s.period_min, orbit::orbit_relations_for(296.32f).period_min);
    EXPECT_NEAR(s.orbit_rate_deg, 0.87923, 5e-6);
    EXPECT_EQ(s.ground_rate_deg, s.orbit_rate_deg);

    orbit::start_ground_track(s);
    orbit::propagate_step(s);
    EXPECT_EQ(s.step_count, 1.0f);
    // The first step adds the advance to the site's longitude: -80.7 + 0.8792 = -79.8208. The
    // latitude is 28.45 times the sine of 90.8792 degrees, just past the peak.
    EXPECT_NEAR(s.sub_lon_deg, -79.8208, 5e-5);
    EXPECT_NEAR(s.sub_lat_deg, 28.4467, 5e-5);
    EXPECT_LT(s.sub_lat_deg, 28.45f);  // moving south whatever the heading
    EXPECT_EQ(s.prev_lat_deg, 28.45f);
  }
}

TEST(SetUpGroundTrack, VandenbergPolarOrbit) {
  const mission::MissionState north = set_up(34.6f, -120.7f, "N", 98.0f);
  const mission::MissionState south = set_up(34.6f, -120.7f, "S", 98.0f);
  // The arcsine of 34.6 / 98. Northbound, the node is this far west of the site: -120.7 - 20.6747
  // = -141.3747.
  EXPECT_NEAR(north.start_phase_deg, 20.6747, 5e-5);
  EXPECT_NEAR(north.node_lon_deg, -141.3747, 5e-5);
  // Southbound, the site lies past the peak, so the distance from the node is 180 - 20.6747 =
  // 159.3253 degrees.
  EXPECT_NEAR(south.node_lon_deg, 79.9747, 5e-5);  // -280.0253 brought into range
}

TEST(SetUpGroundTrack, UnitRatiosGiveExactQuarterTurns) {
  // Compared exactly, because a ratio of 1 or -1 must give a true quarter turn with no rounding
  // left over.
  EXPECT_EQ(set_up(-33.5f, 10.0f, "N", 33.5f).start_phase_deg, -90.0f);
  EXPECT_EQ(set_up(-33.5f, 10.0f, "N", 0.0f).start_phase_deg, 90.0f);  // default keeps sign
  EXPECT_EQ(set_up(5.13f, -52.43f, "S", -5.13f).start_phase_deg, -90.0f);
}

TEST(SetUpGroundTrack, OtherHeadingKeepsThePreviousNode) {
  mission::MissionState s;
  s.site_lat_deg = 28.45f;
  s.site_lon_deg = -80.7f;
  s.altitude_km = 296.32f;
  s.node_lon_deg = 42.5f;
  // Only the exact texts "N" and "S" choose a node; even the full word counts as another heading.
  for (const char* heading : {"X", "", "NORTH"}) {
    s.heading = heading;
    // Reset on each pass, because set-up replaces a 0 with the default inclination.
    s.inclination_deg = 0;
    orbit::set_up_ground_track(s);
    EXPECT_EQ(s.node_lon_deg, 42.5f) << heading;
  }
}

// Before the first step the latitude formula must give back the starting latitude, for
// either heading; checked with a single-precision sine.
TEST(SetUpGroundTrack, NodeReproducesTheStartingLatitude) {
  struct Site {
    float lat_deg, lon_deg, inclination_deg;
  };
  const Site sites[] = {{28.45f, -80.7f, 40.0f}, {34.6f, -120.7f, 98.0f}, {45.9f, 63.3f, 51.6f},
                        {62.88f, 40.55f, 82.5f}, {5.13f, -52.43f, 7.0f},  {-33.5f, 151.2f, 60.0f},
                        {10.0f, 179.9f, 10.5f}};
  for (const Site& site : sites) {
    for (const char* heading : {"N", "S"}) {
      SCOPED_TRACE(std::to_string(site.lat_deg) + heading);
      const mission::MissionState s =
          set_up(site.lat_deg, site.lon_deg, heading, site.inclination_deg);
      // The site at 179.9 east lies close to the date line, and some southbound nodes fall below
      // -180 before they are brought into range.
      EXPECT_GE(s.node_lon_deg, -180.0f);
      EXPECT_LE(s.node_lon_deg, 180.0f);
      // Wrapping the node can change this difference by a full turn, which the sine does not
      // notice.
      const float angle_rad = (site.lon_deg - s.node_lon_deg) * (3.1415925f / 180.0f);
      EXPECT_NEAR(site.inclination_deg * std::sin(angle_rad), site.lat_deg, 2e-4);
    }
  }
}

TEST(SetUpGroundTrack, EquatorWithDefaultInclinationStaysOnTheEquator) {
  for (const char* heading : {"N", "S"}) {
    SCOPED_TRACE(heading);
    mission::MissionState s = set_up(0.0f, 10.0f, heading, 0.0f);
    // Latitude and inclination are both 0 here, so a plain division would give 0 / 0; the ratio
    // has to come out as 0 instead of not-a-number.
    EXPECT_EQ(s.latitude_ratio, 0.0f);
    EXPECT_EQ(s.start_phase_deg, 0.0f);
    EXPECT_EQ(s.node_lon_deg, std::string(heading) == "N" ? 10.0f : -170.0f);
    orbit::start_ground_track(s);
    for (int i = 0; i < 200; ++i) {
      orbit::propagate_step(s);
      ASSERT_EQ(s.sub_lat_deg, 0.0f);
    }
    // A latitude that goes from 0 to 0 is no crossing, so the count stays put.
    EXPECT_EQ(s.orbit_number, 1.0f);
  }
}

TEST(SetUpGroundTrackDeathTest, UnreachableLatitudeIsAnInternalError) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out";
#else
  // The ratio would be 28.45 / 20, about 1.42, which has no arcsine. The statement runs in a child
  // process, whose error output must contain the given word.
  EXPECT_DEATH(set_up(28.45f, -80.7f, "S", 20.0f), "refuses");
#endif
}

TEST(OrbitGuards, InclinationReachable) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Case {
    float lat_deg, inclination_deg;
    bool reachable;
  };
  // An inclination of 0 is reachable from any finite latitude, as it selects the default.
  // Otherwise its size must be at least that of the latitude, so -5 falls short of 5.13. The pair
  // of infinities would pass a bare comparison of sizes, so finiteness matters too.
  const Case cases[] = {
      {28.45f, 0.0f, true}, {28.45f, 28.45f, true}, {28.45f, -28.45f, true}, {28.45f, 28.4f, false},
      {-33.5f, 0.0f, true}, {-33.5f, 20.0f, false}, {34.6f, 98.0f, true},    {0.0f, 0.0f, true},
      {0.0f, 10.0f, true},  {5.13f, -5.0f, false},  {nan, 10.0f, false},     {10.0f, nan, false},
      {inf, inf, false},    {10.0f, inf, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lat_deg) + " " + std::to_string(c.inclination_deg));
    EXPECT_EQ(orbit::inclination_reachable(c.lat_deg, c.inclination_deg), c.reachable);
  }
}

// Whatever the guard lets through, set-up can take: the ratio stays within -1..1 also for
// neighbouring singles.
TEST(OrbitGuards, ReachableInclinationsSetUpSoundly) {
  for (float lat : {0.1f, 1.0f, 5.13f, 28.45f, 34.6f, 45.9f, 62.88f, 89.99f, -33.5f}) {
    // The neighbours on either side of the latitude are where a rounded quotient could slip past
    // 1. For a negative latitude, 2 * lat still points away from zero.
    for (float inc : {lat, std::nextafter(lat, 0.0f), std::nextafter(lat, 2 * lat), -lat,
                      std::nextafter(-lat, 0.0f), 2 * lat, 0.0f}) {
      // Refused pairs are skipped because set-up asserts on them.
      if (!orbit::inclination_reachable(lat, inc)) continue;
      const mission::MissionState s = set_up(lat, 0.0f, "N", inc);
      EXPECT_LE(std::fabs(s.latitude_ratio), 1.0f) << lat << " " << inc;
      EXPECT_TRUE(std::isfinite(s.start_phase_deg)) << lat << " " << inc;
    }
  }
}

// A track positioned so that its next step lands where the test wants it.
mission::MissionState one_step_from(float lat_before_deg, float angle_before_deg) {
  // The state is filled by hand, without set-up or start. The step lands at angle_before_deg + 1,
  // where the latitude is 30 times the sine of the distance from the node at 10. The latitude
  // before is passed in separately, so a case can choose which side the step comes from.
  mission::MissionState s;
  s.inclination_deg = 30.0f;
  s.node_lon_deg = 10.0f;
  s.orbit_rate_deg = 1.0f;
  s.ground_rate_deg = 1.0f;
  s.orbit_number = 1;
  s.sub_lat_deg = lat_before_deg;
  s.orbit_angle_deg = angle_before_deg;
  orbit::propagate_step(s);
  return s;
}

TEST(PropagateStep, CountsNorthboundEquatorCrossings) {
  struct Case {
    float lat_before_deg;
    float angle_before_deg;  // the step adds 1 degree; the node is at 10
    float orbit_number_after;
  };
  // An orbit is counted when the latitude goes from below zero to zero or above. From 9.5 the step
  // lands at 10.5, half a degree past the node, at about 0.26 north; from 190 it lands at 191, at
  // about 0.52 south.
  const Case cases[] = {
      {-0.5f, 9.0f, 2.0f},    // lands exactly on the equator from the south: counts
      {0.0f, 10.0f, 1.0f},    // leaves the equator northward: already counted
      {-0.5f, 9.5f, 2.0f},    // crosses
      {0.5f, 190.0f, 1.0f},   // southbound
      {-0.5f, 200.0f, 1.0f},  // stays south
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle_before_deg);
    const mission::MissionState s = one_step_from(c.lat_before_deg, c.angle_before_deg);
    EXPECT_EQ(s.orbit_number, c.orbit_number_after);
    EXPECT_EQ(s.prev_lat_deg, c.lat_before_deg);
  }
  EXPECT_EQ(one_step_from(-0.5f, 9.0f).sub_lat_deg, 0.0f);
}

TEST(PropagateStep, LongitudeAndAngleWrapAtTheDateLine) {
  mission::MissionState s;
  s.inclination_deg = 30.0f;
  s.sub_lon_deg = 179.5f;
  s.orbit_angle_deg = 180.0f;
  s.ground_rate_deg = 1.0f;
  s.orbit_rate_deg = 0.0f;
  orbit::propagate_step(s);
  // 179.5 + 1 = 180.5, less a full turn.
  EXPECT_EQ(s.sub_lon_deg, -179.5f);
  // Exactly 180 is within range and must not flip to -180.
  EXPECT_EQ(s.orbit_angle_deg, 180.0f);
}

// pi is the single just below the true value, so half a turn past the node the sine is
// still a hair positive (with the nearest single it would be a hair negative).
TEST(PropagateStep, HalfTurnPastTheNodeUsesTheProgramsPi) {
  mission::MissionState s;
  s.inclination_deg = 30.0f;
  s.node_lon_deg = -10.0f;
  s.orbit_angle_deg = 169.0f;
  s.orbit_rate_deg = 1.0f;
  orbit::propagate_step(s);
  // Makes sure the angle is exactly half a turn, so that the next check measures nothing but the
  // value of pi.
  ASSERT_EQ(s.orbit_angle_deg - s.node_lon_deg, 180.0f);
  // The sine of the shortened pi equals its distance below the true value, about 1.51e-7, times
  // the amplitude of 30. The tolerance is far smaller than that, so the nearest single would fail.
  EXPECT_NEAR(s.sub_lat_deg, 30 * 1.509958e-7, 1e-12);
}

// On orbit, crossings come one period apart and each orbit lies about a quarter degree per
// minute of period further west.
TEST(PropagateStep, OrbitsFollowThePeriod) {
  // Starting on the equator puts the node at the site itself, with a phase of 0; that start is not
  // counted as a crossing.
  mission::MissionState s = set_up(0.0f, -80.0f, "N", 28.45f);
  s.on_orbit = true;
  orbit::start_ground_track(s);
  std::vector<double> crossing_steps;
  std::vector<float> crossing_lon_deg;
  while (crossing_steps.size() < 12) {
    const float orbits_before = s.orbit_number;
    // Must come before the step, which moves by the rates held in the state. On orbit it sets them
    // from the altitude, not from an ascent stage.
    orbit::update_ascent(s);
    orbit::propagate_step(s);
    if (s.orbit_number != orbits_before) {
      crossing_steps.push_back(s.step_count);
      crossing_lon_deg.push_back(s.sub_lon_deg);
    }
  }
  const double period_min = s.period_min;
  for (std::size_t i = 1; i < crossing_steps.size(); ++i) {
    // A step is one minute and a crossing is noticed at the first step on or past the equator, so
    // each is up to a minute late. Measuring from the first crossing keeps these delays from
    // adding up.
    EXPECT_NEAR(crossing_steps[i] - crossing_steps[0], static_cast<double>(i) * period_min, 1.0)
        << i;
  }
  const auto orbits = static_cast<double>(crossing_steps.size() - 1);
  // The Earth turns 360 degrees in 1440 minutes, which is a quarter degree a minute.
  const double west_per_orbit_deg = 0.25 * period_min;
  double drift_deg = crossing_lon_deg.front() - crossing_lon_deg.back();
  // Longitudes wrap, so the drift is known only up to whole turns. With a period of 90 minutes,
  // eleven orbits would drift 247.5 degrees; the remainder folds the difference from that into
  // -180 to 180.
  drift_deg = std::remainder(drift_deg - orbits * west_per_orbit_deg, 360.0);
  EXPECT_NEAR(drift_deg, 0.0, s.ground_rate_deg);  // within one step's advance
}

}  // namespace
