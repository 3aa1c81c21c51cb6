// Points and directions on the model's spherical Earth. Geometry uses the true pi; only the
// ground track's own sine keeps the program's pi (track_model.h).
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky {

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;
inline constexpr double kFullTurnDeg = 360.0;
inline constexpr double kHalfTurnDeg = 180.0;

inline double radians(double degrees) {
  return degrees * kRadiansPerDegree;
}
inline double degrees(double radians) {
  return radians / kRadiansPerDegree;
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

// A place on the map: longitude -180..180 east positive, latitude -90..90.
struct GeoPoint {
  double lon_deg = 0;
  double lat_deg = 0;
};

// A position in Earth-fixed axes: x toward 0N 0E, y toward 0N 90E, z north.
struct EarthFixedKm {
  double x = 0;
  double y = 0;
  double z = 0;
};

// A unit vector in the same axes.
struct Direction {
  double x = 0;
  double y = 0;
  double z = 1;
};

double dot(const Direction& a, const Direction& b);
// How far a position lies along a direction, in km.
double dot(const EarthFixedKm& position, const Direction& direction);

// Any latitude is taken as it lies on the sphere: 98 degrees at 0E is 82 degrees at 180E.
Direction direction_of(const GeoPoint& point);

// The map's point of a direction; a direction on the 180th meridian gives +180.
GeoPoint geo_point_of(const Direction& direction);

// The angle between two directions, accurate near 0 and near 180 degrees.
double central_angle_rad(const Direction& a, const Direction& b);

// The local frame of a place: north and east along the surface (defined at the poles too,
// by the place's longitude).
struct LocalFrame {
  Direction up;
  Direction north;
  Direction east;
};

LocalFrame local_frame_of(const GeoPoint& point);

// The direction `distance_rad` from the frame's place toward `azimuth_rad` (from north
// through east).
Direction direction_toward(const LocalFrame& frame, double distance_rad, double azimuth_rad);

}  // namespace sky
