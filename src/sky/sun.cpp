#include "sky/sun.h"

#include <array>
#include <cmath>

namespace sky {

namespace {

// Meeus, Astronomical Algorithms (2nd ed.): the Sun of ch. 25's low-accuracy method, with the
// nutation of ch. 22 and the sidereal time of ch. 12. Its time argument is dynamical time;
// UT stands in for it, as the Sun moves 0.0007 degree in the minute or two between them.

// A polynomial in Julian centuries from J2000.0, lowest power first.
template <std::size_t N>
double polynomial(const std::array<double, N>& coefficients, double centuries) {
  double sum = 0.0;
  for (std::size_t i = N; i-- > 0;) sum = sum * centuries + coefficients[i];
  return sum;
}

constexpr double kArcsecondsPerDegree = 3600.0;

constexpr std::array kSunMeanLongitudeDeg{280.46646, 36000.76983, 0.0003032};
constexpr std::array kSunMeanAnomalyDeg{357.52911, 35999.05029, -0.0001537};
// The equation of the centre: the coefficients of sin M, sin 2M and sin 3M.
constexpr std::array kCentreFirstDeg{1.914602, -0.004817, -0.000014};
constexpr std::array kCentreSecondDeg{0.019993, -0.000101};
constexpr double kCentreThirdDeg = 0.000289;
// The annual aberration at the Sun's mean distance.
constexpr double kAberrationDeg = -20.4898 / kArcsecondsPerDegree;

// The nutation's four largest terms: the Moon's node, the Sun's and the Moon's mean
// longitudes.
constexpr std::array kMoonNodeDeg{125.04452, -1934.136261, 0.0020708, 1.0 / 450000.0};
constexpr std::array kNutationSunLongitudeDeg{280.4665, 36000.7698};
constexpr std::array kMoonMeanLongitudeDeg{218.3165, 481267.8813};
constexpr std::array kNutationLongitudeArcsec{-17.20, -1.32, -0.23, 0.21};
constexpr std::array kNutationObliquityArcsec{9.20, 0.57, 0.10, -0.09};
// The mean obliquity, 23 deg 26' 21.448" at J2000.0.
constexpr std::array kMeanObliquityArcsec{84381.448, -46.8150, -0.00059, 0.001813};

// The mean sidereal time: its value at J2000.0, its rate per day of UT, the century terms.
constexpr double kSiderealAtJ2000Deg = 280.46061837;
constexpr double kSiderealDegPerDay = 360.98564736629;
constexpr double kSiderealSquareDeg = 0.000387933;
constexpr double kSiderealCubeDivisor = 38710000.0;

struct Nutation {
  double longitude_deg, obliquity_deg;
};

Nutation nutation(double centuries) {
  const double node = radians(polynomial(kMoonNodeDeg, centuries));
  const double sun = radians(polynomial(kNutationSunLongitudeDeg, centuries));
  const double moon = radians(polynomial(kMoonMeanLongitudeDeg, centuries));
  const std::array arguments{node, 2.0 * sun, 2.0 * moon, 2.0 * node};
  Nutation n{0.0, 0.0};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    n.longitude_deg += kNutationLongitudeArcsec[i] * std::sin(arguments[i]);
    n.obliquity_deg += kNutationObliquityArcsec[i] * std::cos(arguments[i]);
  }
  n.longitude_deg /= kArcsecondsPerDegree;
  n.obliquity_deg /= kArcsecondsPerDegree;
  return n;
}

double true_obliquity_deg(double centuries, const Nutation& n) {
  return polynomial(kMeanObliquityArcsec, centuries) / kArcsecondsPerDegree + n.obliquity_deg;
}

}  // namespace

Equatorial sun_equatorial(UtcMoment moment) {
  const double t = julian_centuries_since_j2000(moment);
  const double anomaly = radians(polynomial(kSunMeanAnomalyDeg, t));
  const double centre = polynomial(kCentreFirstDeg, t) * std::sin(anomaly) +
                        polynomial(kCentreSecondDeg, t) * std::sin(2.0 * anomaly) +
                        kCentreThirdDeg * std::sin(3.0 * anomaly);
  const Nutation n = nutation(t);
  const double longitude =
      radians(polynomial(kSunMeanLongitudeDeg, t) + centre + n.longitude_deg + kAberrationDeg);
  const double obliquity = radians(true_obliquity_deg(t, n));
  const double ra = std::atan2(std::cos(obliquity) * std::sin(longitude), std::cos(longitude));
  return {wrap_0_360(degrees(ra)), asin_deg(std::sin(obliquity) * std::sin(longitude))};
}

double greenwich_mean_sidereal_deg(UtcMoment moment) {
  const double t = julian_centuries_since_j2000(moment);
  return wrap_0_360(kSiderealAtJ2000Deg + kSiderealDegPerDay * days_since_j2000(moment) +
                    kSiderealSquareDeg * t * t - t * t * t / kSiderealCubeDivisor);
}

// The mean sidereal time plus the equation of the equinoxes.
double greenwich_apparent_sidereal_deg(UtcMoment moment) {
  const double t = julian_centuries_since_j2000(moment);
  const Nutation n = nutation(t);
  const double obliquity = radians(true_obliquity_deg(t, n));
  return wrap_0_360(greenwich_mean_sidereal_deg(moment) + n.longitude_deg * std::cos(obliquity));
}

GeoPoint subsolar_point(UtcMoment moment) {
  const Equatorial sun = sun_equatorial(moment);
  return {wrap_180(sun.right_ascension_deg - greenwich_apparent_sidereal_deg(moment)),
          sun.declination_deg};
}

Direction sun_direction(UtcMoment moment) {
  return direction_of(subsolar_point(moment));
}

double sun_elevation_deg(const Direction& sun_toward, double latitude_deg, double longitude_deg) {
  // From both the sine and the cosine: an arcsine alone loses digits near the zenith.
  const Direction up = direction_of({longitude_deg, latitude_deg});
  const double across_x = up.y * sun_toward.z - up.z * sun_toward.y;
  const double across_y = up.z * sun_toward.x - up.x * sun_toward.z;
  const double across_z = up.x * sun_toward.y - up.y * sun_toward.x;
  return degrees(
      std::atan2(dot(up, sun_toward),
                 std::sqrt(across_x * across_x + across_y * across_y + across_z * across_z)));
}

double sun_elevation_deg(UtcMoment moment, double latitude_deg, double longitude_deg) {
  return sun_elevation_deg(sun_direction(moment), latitude_deg, longitude_deg);
}

Daylight daylight_at_elevation(double sun_elevation_deg) {
  if (sun_elevation_deg >= 0.0) return Daylight::day;
  if (sun_elevation_deg >= -kCivilTwilightDepthDeg) return Daylight::civil_twilight;
  return Daylight::night;
}

Daylight daylight(UtcMoment moment, double latitude_deg, double longitude_deg) {
  return daylight_at_elevation(sun_elevation_deg(moment, latitude_deg, longitude_deg));
}

bool sunlit(const Direction& sun_toward, const EarthFixedKm& position_km, double earth_radius_km) {
  const double along = dot(position_km, sun_toward);
  if (along >= 0.0) return true;  // on the Sun's side of the terminator's plane
  const EarthFixedKm across{position_km.x - along * sun_toward.x,
                            position_km.y - along * sun_toward.y,
                            position_km.z - along * sun_toward.z};
  return across.x * across.x + across.y * across.y + across.z * across.z >=
         earth_radius_km * earth_radius_km;
}

bool sunlit(UtcMoment moment, const EarthFixedKm& position_km, double earth_radius_km) {
  return sunlit(sun_direction(moment), position_km, earth_radius_km);
}

}  // namespace sky
