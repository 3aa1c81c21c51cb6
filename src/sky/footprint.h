// The coverage footprint: the small circle around the sub-satellite point from which the
// object stands above a given elevation, as the map draws it.
#pragma once

#include <optional>
#include <vector>

#include "sky/sphere.h"

namespace sky {

// The Earth-central half-angle acos(R cos e / (R + h)) - e of the model's sphere, in
// degrees (0..180), for an elevation taken into -90..90; none at or below the surface.
std::optional<double> footprint_half_angle_deg(double altitude_km, double elevation_deg);

// The share of the Earth's surface within a half-angle, 0..1.
double covered_share(double half_angle_deg);

// One stretch of a ring in map degrees. The pieces of a ring follow each other in drawing
// order: a circle piece ends on the 180th meridian where the next begins on the other side,
// and a band's circle piece and its edge piece join end to start.
struct RingPiece {
  std::vector<GeoPoint> points;
  bool along_map_edge = false;  // the map's border that closes a band, not the circle
};

struct FootprintRing {
  double half_angle_deg = 0;
  std::vector<RingPiece> pieces;
  bool contains_north_pole = false;  // then the ring is a band closed along the top
  bool contains_south_pole = false;  // ... or along the bottom
};

// The small circle of `half_angle_deg` (taken into 0..90) around `centre` (any latitude,
// as direction_of() takes it, finite), with at least kRingMinPoints points and more where the map
// stretches it.
inline constexpr int kRingMinPoints = 720;
FootprintRing ring_around(const GeoPoint& centre, double half_angle_deg);

// The outer ring (the horizon), the inner ring (the minimum elevation, taken into 0..90)
// and the share the outer one covers.
struct Footprint {
  FootprintRing outer;
  FootprintRing inner;
  double covered_share = 0;
};

// None at or below the surface, or for a centre that is not a number.
std::optional<Footprint> footprint_around(const GeoPoint& centre, double altitude_km,
                                          double min_elevation_deg);

}  // namespace sky
