/*
 * Converts map longitudes and latitudes to Earth-fixed unit vectors and back, and measures and
 * lays off arcs of great circles. local_frame_of does the trigonometry for a place: direction_of
 * takes its up vector, direction_toward mixes its three axes. Inputs are not normalized, so
 * directions must already have length 1.
 */
#include "sky/sphere.h"

#include <cmath>

namespace sky {

double dot(const Direction& a, const Direction& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

double dot(const EarthFixedKm& position, const Direction& direction) {
  return position.x * direction.x + position.y * direction.y + position.z * direction.z;
}

Direction direction_of(const GeoPoint& point) {
  return local_frame_of(point).up;
}

GeoPoint geo_point_of(const Direction& direction) {
  const double across = std::hypot(direction.x, direction.y);
  double lon = std::atan2(direction.y, direction.x) / kRadiansPerDegree;
  if (lon == -180) lon = 180;  // -0 on the meridian's far side
  return {lon, std::atan2(direction.z, across) / kRadiansPerDegree};
}

double central_angle_rad(const Direction& a, const Direction& b) {
  // The cross product's length is the sine of the angle. At 0.001 degree the cosine is only
  // 1.5e-10 short of 1, so an arccosine would lose digits.
  const double cross_x = a.y * b.z - a.z * b.y;
  const double cross_y = a.z * b.x - a.x * b.z;
  const double cross_z = a.x * b.y - a.y * b.x;
  return std::atan2(std::sqrt(cross_x * cross_x + cross_y * cross_y + cross_z * cross_z),
                    dot(a, b));
}

LocalFrame local_frame_of(const GeoPoint& point) {
  const double lat = point.lat_deg * kRadiansPerDegree;
  const double lon = point.lon_deg * kRadiansPerDegree;
  const double sin_lat = std::sin(lat);
  const double cos_lat = std::cos(lat);
  const double sin_lon = std::sin(lon);
  const double cos_lon = std::cos(lon);
  // North and east need no division by cos_lat, so they keep length 1 at the poles.
  return {{cos_lat * cos_lon, cos_lat * sin_lon, sin_lat},
          {-sin_lat * cos_lon, -sin_lat * sin_lon, cos_lat},
          {-sin_lon, cos_lon, 0}};
}

Direction direction_toward(const LocalFrame& frame, double distance_rad, double azimuth_rad) {
  const double along = std::cos(distance_rad);
  const double aside = std::sin(distance_rad);
  // From 0N 0E, 90 degrees toward azimuth 90 gives (0, 1, 0), which is 0N 90E.
  const double north = aside * std::cos(azimuth_rad);
  const double east = aside * std::sin(azimuth_rad);
  return {along * frame.up.x + north * frame.north.x + east * frame.east.x,
          along * frame.up.y + north * frame.north.y + east * frame.east.y,
          along * frame.up.z + north * frame.north.z + east * frame.east.z};
}

}  // namespace sky
