// Directions and places in the Earth-fixed frame: x toward 0 N 0 E, y toward 0 N 90 E, z
// toward the north pole. Angles in degrees, computed in double.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky {

inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
inline constexpr double kFullTurnDeg = 360.0;
inline constexpr double kHalfTurnDeg = 180.0;

inline double radians(double degrees) {
  return degrees / kDegreesPerRadian;
}
inline double degrees(double radians) {
  return radians * kDegreesPerRadian;
}

// An angle brought into 0..360 (360 itself comes out as 0).
inline double wrap_0_360(double angle_deg) {
  double wrapped = std::fmod(angle_deg, kFullTurnDeg);
  if (wrapped < 0.0) wrapped += kFullTurnDeg;  // a tiny negative angle rounds up to 360
  return wrapped < kFullTurnDeg ? wrapped : 0.0;
}

// An angle brought into -180..180 (east positive for a longitude).
inline double wrap_180(double angle_deg) {
  const double wrapped = wrap_0_360(angle_deg);
  return wrapped > kHalfTurnDeg ? wrapped - kFullTurnDeg : wrapped;
}

// Rounding can carry a sine just past 1; the arcsine must still answer.
inline double asin_deg(double sine) {
  return degrees(std::asin(std::clamp(sine, -1.0, 1.0)));
}

struct EarthFixed {
  double x = 0.0, y = 0.0, z = 0.0;
};

constexpr double dot(const EarthFixed& a, const EarthFixed& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The unit vector toward a latitude and longitude on a sphere.
inline EarthFixed unit_toward(double latitude_deg, double longitude_deg) {
  const double lat = radians(latitude_deg);
  const double lon = radians(longitude_deg);
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

}  // namespace sky
