#include "sky/sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/basic_date.h"

namespace {

using sky::Daylight;
using sky::Direction;
using sky::EarthFixedKm;

sky::UtcMoment utc(int year, int month, int day, int hour, int minute) {
  const double day_fraction = (hour * 60.0 + minute) / platform::kMinutesPerDay;
  return {platform::serial_from_date(year, month, day) + day_fraction};
}

// The solstices and equinoxes of 2024 as the almanacs give them, to the minute (in which the
// Sun moves 0.0007 degree).
const sky::UtcMoment kMarchEquinox = utc(2024, 3, 20, 3, 6);
const sky::UtcMoment kJuneSolstice = utc(2024, 6, 20, 20, 51);
const sky::UtcMoment kSeptemberEquinox = utc(2024, 9, 22, 12, 44);
const sky::UtcMoment kDecemberSolstice = utc(2024, 12, 21, 9, 21);
constexpr double kObliquity2024Deg = 23.436;

TEST(Sun, StandsAtTheSeasonsCardinalPoints) {
  struct Case {
    sky::UtcMoment moment;
    double right_ascension_deg, declination_deg;
  };
  const Case cases[] = {{kMarchEquinox, 0.0, 0.0},
                        {kJuneSolstice, 90.0, kObliquity2024Deg},
                        {kSeptemberEquinox, 180.0, 0.0},
                        {kDecemberSolstice, 270.0, -kObliquity2024Deg}};
  for (const Case& c : cases) {
    const sky::Equatorial sun = sky::sun_equatorial(c.moment);
    EXPECT_NEAR(std::remainder(sun.right_ascension_deg - c.right_ascension_deg, 360.0), 0.0, 0.01)
        << c.moment.serial_days;
    EXPECT_NEAR(sun.declination_deg, c.declination_deg, 0.01) << c.moment.serial_days;
  }
}

// The equation of time, as the almanacs give it, puts the Sun west of Greenwich at noon UTC
// in early November and east of it in mid-February; a quarter day turns it a quarter turn.
TEST(Sun, SubsolarPointFollowsTheEquationOfTime) {
  EXPECT_NEAR(sky::subsolar_point(utc(2024, 11, 3, 12, 0)).lon_deg, -4.11, 0.05);
  EXPECT_NEAR(sky::subsolar_point(utc(2024, 2, 11, 12, 0)).lon_deg, 3.56, 0.05);
  constexpr double kMostEquationOfTimeDeg = 4.2;  // 16.5 minutes of time
  for (int year : {1753, 1901, 2024, 2078}) {
    for (int day = 0; day < 365; day += 4) {
      const int serial = platform::serial_from_date(year, 1, 1) + day;
      for (int hour : {0, 6, 12, 18}) {
        const sky::UtcMoment moment{serial + hour / 24.0};
        const double longitude = sky::subsolar_point(moment).lon_deg;
        ASSERT_GE(longitude, -180.0);
        ASSERT_LE(longitude, 180.0);
        const double mean_sun_deg = 180.0 - 15.0 * hour;
        EXPECT_LE(std::fabs(std::remainder(longitude - mean_sun_deg, 360.0)),
                  kMostEquationOfTimeDeg)
            << year << " day " << day << " hour " << hour;
      }
    }
  }
}

TEST(Sun, DirectionPointsAtTheSubsolarPoint) {
  for (sky::UtcMoment moment :
       {kMarchEquinox, kJuneSolstice, utc(1753, 1, 1, 0, 0), utc(2078, 12, 31, 23, 59)}) {
    const Direction toward = sky::sun_direction(moment);
    EXPECT_NEAR(sky::dot(toward, toward), 1.0, 1e-12);
    const sky::GeoPoint below = sky::subsolar_point(moment);
    // Straight overhead and straight below, to the last digits.
    const double overhead = sky::sun_elevation_deg(moment, below.lat_deg, below.lon_deg);
    EXPECT_FALSE(std::isnan(overhead));
    EXPECT_NEAR(overhead, 90.0, 1e-9);
    EXPECT_NEAR(sky::sun_elevation_deg(toward, -below.lat_deg, below.lon_deg + 180.0), -90.0, 1e-9);
    // At the poles the longitude does not matter and the Sun stands at its declination.
    for (double longitude : {-180.0, -45.0, 0.0, 133.0, 180.0}) {
      EXPECT_NEAR(sky::sun_elevation_deg(toward, 90.0, longitude), below.lat_deg, 1e-9);
      EXPECT_NEAR(sky::sun_elevation_deg(toward, -90.0, longitude), -below.lat_deg, 1e-9);
    }
  }
}

TEST(Daylight, ClassifiesTheSunsElevation) {
  struct Case {
    double elevation_deg;
    Daylight daylight;
  };
  const Case cases[] = {
      {90.0, Daylight::day},
      {0.0, Daylight::day},
      {-0.0, Daylight::day},
      {-1e-12, Daylight::civil_twilight},
      {-6.0, Daylight::civil_twilight},
      {std::nextafter(-6.0, -90.0), Daylight::night},
      {-90.0, Daylight::night},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sky::daylight_at_elevation(c.elevation_deg), c.daylight) << c.elevation_deg;
  }
}

// At the June solstice the Arctic has the midnight sun and the Antarctic its polar night,
// which at 70 S still lifts to twilight at noon; in December the other way round; at the
// equinoxes the Sun skims both poles' horizon.
TEST(Daylight, PolarDayAndNightAtTheSolstices) {
  struct Case {
    sky::UtcMoment moment;
    double latitude_deg;
    bool at_noon;  // on the subsolar meridian, or else the opposite one
    Daylight daylight;
  };
  const Case cases[] = {
      {kJuneSolstice, 90.0, true, Daylight::day},
      {kJuneSolstice, 70.0, false, Daylight::day},
      {kJuneSolstice, -90.0, true, Daylight::night},
      {kJuneSolstice, -70.0, true, Daylight::civil_twilight},
      {kJuneSolstice, -70.0, false, Daylight::night},
      {kJuneSolstice, -63.0, true, Daylight::day},
      {kDecemberSolstice, -90.0, true, Daylight::day},
      {kDecemberSolstice, -70.0, false, Daylight::day},
      {kDecemberSolstice, 90.0, false, Daylight::night},
      {kDecemberSolstice, 70.0, true, Daylight::civil_twilight},
      {kDecemberSolstice, 63.0, true, Daylight::day},
  };
  for (const Case& c : cases) {
    const double noon_longitude = sky::subsolar_point(c.moment).lon_deg;
    const double longitude = c.at_noon ? noon_longitude : noon_longitude + 180.0;
    EXPECT_EQ(sky::daylight(c.moment, c.latitude_deg, longitude), c.daylight)
        << c.moment.serial_days << " at " << c.latitude_deg;
  }
  for (sky::UtcMoment equinox : {kMarchEquinox, kSeptemberEquinox}) {
    EXPECT_NEAR(sky::sun_elevation_deg(equinox, 90.0, 0.0), 0.0, 0.01);
    EXPECT_NEAR(sky::sun_elevation_deg(equinox, -90.0, 0.0), 0.0, 0.01);
  }
}

TEST(Sunlit, OutsideTheShadowsCylinder) {
  const Direction sun_x{1.0, 0.0, 0.0};
  const Direction sun_z{0.0, 0.0, 1.0};
  constexpr double kR = orbit::kModelEarthRadiusKm;
  struct Case {
    Direction sun;
    EarthFixedKm position_km;
    bool lit;
  };
  const Case cases[] = {
      {sun_x, {7000.0, 0.0, 0.0}, true},    // in front
      {sun_x, {-7000.0, 0.0, 0.0}, false},  // behind, on the axis
      {sun_x, {0.0, 7000.0, 0.0}, true},    // over the terminator
      {sun_x, {-7000.0, kR, 0.0}, true},    // on the shadow's edge
      {sun_x, {-7000.0, 0.0, -kR}, true},
      {sun_x, {-7000.0, std::nextafter(kR, 0.0), 0.0}, false},  // just inside it
      {sun_x, {-7000.0, 4500.0, 4500.0}, true},                 // 6364 km off the axis
      {sun_x, {-7000.0, 4496.0, 4496.0}, false},                // 6358.3 km
      {sun_x, {-1e6, 100.0, 0.0}, false},  // a cylinder: no narrowing far behind
      {sun_z, {0.0, 0.0, 7000.0}, true},
      {sun_z, {0.0, 0.0, -7000.0}, false},
      {sun_z, {kR, 0.0, -7000.0}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sky::sunlit(c.sun, c.position_km), c.lit)
        << c.position_km.x << " " << c.position_km.y << " " << c.position_km.z;
  }
  EXPECT_FALSE(sky::sunlit(sun_x, {-7000.0, kR, 0.0}, 6378.137));
  EXPECT_TRUE(sky::sunlit(sun_x, {-7000.0, 6000.0, 0.0}, 5999.0));
}

// In the south's polar night, a satellite low over the pole is in the Earth's shadow and a
// high one in sunlight, 23.4 degrees off the shadow's axis.
TEST(Sunlit, OverThePolesAtTheSolstice) {
  constexpr double kR = orbit::kModelEarthRadiusKm;
  const Direction toward = sky::sun_direction(kJuneSolstice);
  const EarthFixedKm away{-2.0 * kR * toward.x, -2.0 * kR * toward.y, -2.0 * kR * toward.z};
  EXPECT_FALSE(sky::sunlit(kJuneSolstice, away));
  EXPECT_TRUE(sky::sunlit(kJuneSolstice, {2.0 * kR * toward.x, 2.0 * kR * toward.y, 0.0}));
  EXPECT_TRUE(sky::sunlit(kJuneSolstice, {0.0, 0.0, kR + 500.0}));
  EXPECT_FALSE(sky::sunlit(kJuneSolstice, {0.0, 0.0, -(kR + 500.0)}));
  EXPECT_TRUE(sky::sunlit(kJuneSolstice, {0.0, 0.0, -(kR + 2000.0)}));
}

TEST(Sun, FiniteAcrossTheCalendar) {
  const double first = platform::serial_from_date(platform::kFirstYear, 1, 1);
  const double last = platform::serial_from_date(platform::kLastYear + 1, 1, 1);
  for (double serial = first; serial < last; serial += 97.31) {  // NOLINT(cert-flp30-c)
    const sky::UtcMoment moment{serial};
    const sky::Equatorial sun = sky::sun_equatorial(moment);
    ASSERT_GE(sun.right_ascension_deg, 0.0);
    ASSERT_LT(sun.right_ascension_deg, 360.0);
    ASSERT_LE(std::fabs(sun.declination_deg), 23.5);
    const double sidereal = sky::greenwich_apparent_sidereal_deg(moment);
    ASSERT_GE(sidereal, 0.0);
    ASSERT_LT(sidereal, 360.0);
    ASSERT_FALSE(std::isnan(sky::sun_elevation_deg(moment, 90.0, 180.0)));
  }
}

}  // namespace
