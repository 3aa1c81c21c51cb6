/*
 * Checks the way from an element set to a place above the Earth: turning an Earth-fixed position
 * into geodetic latitude, longitude and height, taking the on-orbit start at a moment, and writing
 * that start as typed answers. Conversions are checked against points built with the forward
 * formulas, and headings against the latitude a second later. The last test checks which periods
 * SGP4 treats as deep space.
 */
#include "sky/sub_satellite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kWgs84EquatorKm = 6378.137;
// About 21.4 km less than the equatorial radius, so a height taken from a sphere would fail the
// pole cases by kilometres.
constexpr double kWgs84PoleKm = 6356.752314245;

sky::ElementSet iss() {
  // The star applies to the set member of the result, and the element set is copied out before the
  // temporary result goes away.
  return *sky::pick_element_set(
              "ISS (ZARYA)\n"
              "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
              "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n",
              "")
              .set;
}

TEST(Geodetic, LiesOnTheEllipsoidAtTheEquatorAndThePoles) {
  struct Case {
    sky::EarthFixedKm position;
    double lat_deg, lon_deg, altitude_km;
  };
  const Case cases[] = {
      {{kWgs84EquatorKm, 0, 0}, 0, 0, 0},
      {{0, -kWgs84EquatorKm - 400, 0}, 0, -90, 400},
      {{0, 0, kWgs84PoleKm + 800}, 90, 0, 800},
      {{0, 0, -kWgs84PoleKm}, -90, 0, 0},
  };
  for (const Case& c : cases) {
    const sky::Geodetic g = sky::geodetic_of(c.position);
    EXPECT_NEAR(g.lat_deg, c.lat_deg, 1e-12);
    EXPECT_NEAR(g.lon_deg, c.lon_deg, 1e-12);
    EXPECT_NEAR(g.altitude_km, c.altitude_km, 1e-8);
  }
}

TEST(Geodetic, FindsThePointAlongTheEllipsoidsNormal) {
  // The point `h` km along the normal of a place at geodetic latitude phi.
  for (double lat : {-89.999, -60.0, -12.5, 0.001, 35.0, 51.6, 89.9}) {
    for (double h : {0.0, 420.0, 35786.0}) {
      const double phi = sky::radians(lat), lambda = sky::radians(-120.0);
      const double e2 = 1.0 - (kWgs84PoleKm / kWgs84EquatorKm) * (kWgs84PoleKm / kWgs84EquatorKm);
      // The length of the normal from the surface to the polar axis. It is the equatorial radius
      // at latitude 0; at a pole, multiplied by 1 - e2 as in z below, it comes to the polar
      // radius.
      const double n = kWgs84EquatorKm / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
      const sky::EarthFixedKm position{(n + h) * std::cos(phi) * std::cos(lambda),
                                       (n + h) * std::cos(phi) * std::sin(lambda),
                                       (n * (1.0 - e2) + h) * std::sin(phi)};
      const sky::Geodetic g = sky::geodetic_of(position);
      EXPECT_NEAR(g.lat_deg, lat, 1e-9) << lat << " " << h;
      EXPECT_NEAR(g.lon_deg, -120.0, 1e-9) << lat << " " << h;
      EXPECT_NEAR(g.altitude_km, h, 1e-6) << lat << " " << h;
    }
  }
}

TEST(OnOrbitStart, TheHeadingFollowsTheLatitudeOverAnOrbit) {
  const sky::ElementSet set = iss();
  int north = 0, south = 0;
  // The period is 1440 / 15.72 = 91.6 minutes, so 92 one-minute steps cover a full orbit.
  for (int minute = 0; minute < 92; ++minute) {
    const sky::UtcMoment moment{set.epoch.serial_days + minute / 1440.0};
    const sky::UtcMoment second_later{moment.serial_days + 1.0 / 86400.0};
    const sky::OnOrbitStart now = sky::on_orbit_start(set, moment);
    const sky::OnOrbitStart then = sky::on_orbit_start(set, second_later);
    ASSERT_EQ(now.fault, sky::Sgp4Fault::none);
    EXPECT_EQ(now.north_going, then.below.lat_deg > now.below.lat_deg) << minute;
    (now.north_going ? north : south) += 1;
    // Geodetic latitude is measured from the ellipsoid's normal and can exceed the inclination by
    // nearly 0.19 degrees here, hence the extra 0.2.
    EXPECT_LE(std::fabs(now.below.lat_deg), 51.6416 + 0.2);
    EXPECT_NEAR(now.below.altitude_km, 360.0, 30.0);
  }
  // Each heading takes about half of the 92 minutes, so a flag stuck on one value fails here.
  EXPECT_GT(north, 40);
  EXPECT_GT(south, 40);
}

TEST(OnOrbitStart, ThePeriodAndTheInclinationAreTheSets) {
  const sky::OnOrbitStart start = sky::on_orbit_start(iss(), iss().epoch);
  // The mean motion ends after eight decimals; the digits that follow it in the element line are
  // the revolution number and the checksum.
  EXPECT_DOUBLE_EQ(start.period_min, 1440.0 / 15.72125391);
  EXPECT_DOUBLE_EQ(start.inclination_deg, 51.6416);
}

TEST(OnOrbitStart, SaysWhenTheModelGivesUp) {
  const sky::ElementSet decaying = *sky::pick_element_set(
                                        "1 99903U 24002A   24200.50000000  .05000000  00000-0  "
                                        "10000-1 0  9998\n"
                                        "2 99903  51.6400 120.0000 0005000  90.0000 270.0000 "
                                        "16.30000000  5672\n",
                                        "")
                                        .set;
  EXPECT_EQ(sky::on_orbit_start(decaying, decaying.epoch).fault, sky::Sgp4Fault::none);
  // The same set works at its epoch and fails a day later, so the fault depends on the moment
  // asked for, not on reading the set.
  const sky::UtcMoment day_later{decaying.epoch.serial_days + 1.0};
  EXPECT_EQ(sky::on_orbit_start(decaying, day_later).fault,
            sky::Sgp4Fault::eccentricity_out_of_range);
}

TEST(OnOrbitStart, TheAnswersAreTypedInWholeMinutesAndTwoDecimals) {
  struct Case {
    double lat_deg, lon_deg, period_min, inclination_deg;
    const char *latitude, *longitude, *period, *inclination;
  };
  // Rounding to whole minutes has to carry: 51.99999 is 51 degrees 59.9994 minutes and becomes
  // 52,0, not 51,60. The letter follows the rounded value: -0.004 is 0.24 minutes, rounds to zero
  // and gets N or E, while -0.01 is 0.6 minutes, rounds to 1 and keeps S.
  const Case cases[] = {
      {28.45, -80.7, 92.6849, 51.6416, "28,27,N", "80,42,W", "92.68", "51.64"},
      {-33.5, 151.2093, 1436.1, 98.4283, "33,30,S", "151,13,E", "1436.10", "98.43"},
      {51.99999, 179.99999, 88.004, 0.04, "52,0,N", "180,0,E", "88.00", "0.04"},
      {-0.004, -0.004, 90.999, 142.995, "0,0,N", "0,0,E", "91.00", "143.00"},
      {-0.01, -179.99, 100.0, 5.0, "0,1,S", "179,59,W", "100.00", "5.00"},
  };
  for (const Case& c : cases) {
    sky::OnOrbitStart start;
    start.below = {c.lat_deg, c.lon_deg, 400.0};
    start.period_min = c.period_min;
    start.inclination_deg = c.inclination_deg;
    start.north_going = c.lat_deg > 0;
    const sky::OnOrbitAnswerText text = sky::on_orbit_answer_text(start);
    EXPECT_EQ(text.latitude, c.latitude);
    EXPECT_EQ(text.longitude, c.longitude);
    // The movement comes from the heading flag, not from the latitude's letter, so the case at
    // -0.004 has latitude N and movement S.
    EXPECT_EQ(text.movement, c.lat_deg > 0 ? "N" : "S");
    EXPECT_EQ(text.period_min, c.period);
    EXPECT_EQ(text.inclination_deg, c.inclination);
  }
}

TEST(Sgp4, TakesPeriodsFrom225MinutesForDeepSpace) {
  const std::string line1 = "1 99902U 26001A   26350.50000000 -.00000300  00000-0  00000-0 0  9993";
  const std::string geo =
      line1 + "\n2 99902   0.0400 100.0000 0002000 200.0000 160.0000  1.00270000 10008\n";
  // 1440 / 1.0027 is about 1436 minutes, far above the limit of 225, while the other set's 91.6 is
  // far below it.
  EXPECT_TRUE(sky::Sgp4(*sky::pick_element_set(geo, "").set).deep_space());
  EXPECT_FALSE(sky::Sgp4(iss()).deep_space());
  // 6.45 rev/day is 223.3 minutes, 6.38 is 225.7 (the limit takes Brouwer's mean motion,
  // a little slower than the set's).
  sky::ElementSet near_limit = iss();
  // Only the mean motion changes, so the answer flips because of the period alone.
  near_limit.mean_motion_rev_per_day = 6.45;
  EXPECT_FALSE(sky::Sgp4(near_limit).deep_space());
  near_limit.mean_motion_rev_per_day = 6.38;
  EXPECT_TRUE(sky::Sgp4(near_limit).deep_space());
}

}  // namespace
