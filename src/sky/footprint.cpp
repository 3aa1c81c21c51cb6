/*
 * Works out how much of the Earth is in view from a given height and draws the edge of that area
 * as lines on a longitude-latitude map. Height and elevation become an angle at the Earth's
 * centre, and the circle of that radius is sampled by azimuth, more densely where the map
 * stretches it. The samples are then cut where the circle crosses the 180th meridian, and a circle
 * around a pole gets an extra piece along the map's edge. footprint_around() does this twice, for
 * the horizon and for a minimum elevation.
 */
#include "sky/footprint.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "orbit/orbit_constants.h"

namespace sky {

namespace {

// Neighbouring points of a ring lie no further apart on the map than this (a pixel is
// about half a degree), unless the ring runs through a pole, where the map tears it.
constexpr double kMaxMapStepDeg = 0.25;
// At a pole the longitude jumps however short the step, so the halving would never end without
// this limit.
constexpr int kMaxRefineDepth = 30;
constexpr int kSeamBisections = 60;  // to the last bit of the azimuth
constexpr double kFullTurnRad = 2 * std::numbers::pi;

double into_range(double value, double low, double high) {
  // std::clamp would hand a NaN back unchanged, because its comparisons are all false.
  return std::isnan(value) ? low : std::clamp(value, low, high);
}

// The azimuth lets later steps halve between neighbours; the direction shows the side of the seam
// without the jump of longitude from 180 to -180.
struct RingSample {
  double azimuth_rad;
  Direction direction;
  GeoPoint point;
};

class Circle {
 public:
  Circle(const GeoPoint& centre, double radius_rad)
      : frame_(local_frame_of(centre)), radius_rad_(radius_rad) {}

  RingSample at(double azimuth_rad) const {
    const Direction d = direction_toward(frame_, radius_rad_, azimuth_rad);
    return {azimuth_rad, d, geo_point_of(d)};
  }

  // A centre exactly on the equator counts as south.
  bool centre_north() const { return frame_.up.z > 0; }

 private:
  LocalFrame frame_;
  double radius_rad_;
};

double map_step_deg(const GeoPoint& a, const GeoPoint& b) {
  double lon_step = std::fabs(a.lon_deg - b.lon_deg);
  // From 179.9 to -179.9 the difference is 359.8, but the step on the globe is 0.2.
  if (lon_step > 180) lon_step = 360 - lon_step;
  return std::max(lon_step, std::fabs(a.lat_deg - b.lat_deg));
}

// Appends the samples after `from` up to `to`, halving where the map stretches the ring.
void append_refined(const Circle& circle, const RingSample& from, const RingSample& to, int depth,
                    std::vector<RingSample>& out) {
  if (depth < kMaxRefineDepth && map_step_deg(from.point, to.point) > kMaxMapStepDeg) {
    const RingSample middle = circle.at((from.azimuth_rad + to.azimuth_rad) / 2);
    append_refined(circle, from, middle, depth + 1, out);
    append_refined(circle, middle, to, depth + 1, out);
    return;
  }
  out.push_back(to);
}

std::vector<RingSample> sample_ring(const Circle& circle) {
  std::vector<RingSample> samples{circle.at(0)};
  for (int k = 1; k <= kRingMinPoints; ++k) {
    const RingSample next = circle.at(kFullTurnRad * k / kRingMinPoints);
    // samples.back() is passed by reference into a vector that grows. append_refined() reads
    // `from` only before its first push_back, and that order must be kept.
    append_refined(circle, samples.back(), next, 0, samples);
  }
  samples.pop_back();  // the turn's end is its start
  return samples;
}

bool east_of_seam(const Direction& d) {
  // The sign of y changes at the prime meridian as well as at the 180th, so a change alone doesn't
  // prove a seam crossing; seam_lat_between() tells them apart by x.
  return d.y >= 0;
}

// Where the ring crosses the 180th meridian, after sample `index`.
struct SeamCrossing {
  std::size_t index;
  double lat_deg;
};

std::optional<double> seam_lat_between(const Circle& circle, const RingSample& a,
                                       const RingSample& b) {
  if (east_of_seam(a.direction) == east_of_seam(b.direction)) return std::nullopt;
  double low = a.azimuth_rad;
  // For the closing pair, last sample to first, b's azimuth is 0; a full turn is added so that
  // `high` lies above `low`.
  double high = b.azimuth_rad < a.azimuth_rad ? b.azimuth_rad + kFullTurnRad : b.azimuth_rad;
  for (int i = 0; i < kSeamBisections; ++i) {
    const double middle = (low + high) / 2;
    // `low` stays on a's side and `high` on b's, so the crossing remains between them.
    if (east_of_seam(circle.at(middle).direction) == east_of_seam(a.direction)) {
      low = middle;
    } else {
      high = middle;
    }
  }
  const RingSample crossing = circle.at((low + high) / 2);
  if (crossing.direction.x >= 0) return std::nullopt;  // the prime meridian
  return crossing.point.lat_deg;
}

GeoPoint on_seam(const RingSample& beside, double lat_deg) {
  // 180 and -180 are one meridian but opposite edges of the map, so the point takes the side of
  // the sample next to it.
  return {east_of_seam(beside.direction) ? 180.0 : -180.0, lat_deg};
}

// The circle cut at its crossings into pieces that each run from the seam to the seam.
std::vector<RingPiece> cut_at_seam(const std::vector<RingSample>& samples,
                                   const std::vector<SeamCrossing>& crossings) {
  const std::size_t count = samples.size();
  std::vector<RingPiece> pieces;
  for (std::size_t c = 0; c < crossings.size(); ++c) {
    const SeamCrossing& begin = crossings[c];
    // With a single crossing, begin and end are the same and the piece runs once around the whole
    // ring.
    const SeamCrossing& end = crossings[(c + 1) % crossings.size()];
    RingPiece piece;
    std::size_t i = (begin.index + 1) % count;
    piece.points.push_back(on_seam(samples[i], begin.lat_deg));
    while (true) {
      // Added before the end test, so the sample just ahead of the next crossing is included, even
      // when it is the only one in the piece.
      piece.points.push_back(samples[i].point);
      if (i == end.index) break;
      i = (i + 1) % count;
    }
    piece.points.push_back(on_seam(samples[end.index], end.lat_deg));
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

// Along the map's side, top or bottom and other side, from the circle's end to its start.
RingPiece edge_closing(const RingPiece& circle_piece, double pole_lat_deg) {
  const GeoPoint& start = circle_piece.points.front();
  const GeoPoint& end = circle_piece.points.back();
  return {{end, {end.lon_deg, pole_lat_deg}, {start.lon_deg, pole_lat_deg}, start}, true};
}

}  // namespace

std::optional<double> footprint_half_angle_deg(double altitude_km, double elevation_deg) {
  // Written as a negation so that NaN is turned away too.
  if (!(altitude_km > 0)) return std::nullopt;
  const double elevation_rad = into_range(elevation_deg, -90, 90) * kRadiansPerDegree;
  const double radius_km = orbit::kModelEarthRadiusKm;
  // A height equal to the radius at elevation 0 gives a ratio of 0.5 and a half-angle of 60
  // degrees.
  const double ratio = radius_km * std::cos(elevation_rad) / (radius_km + altitude_km);
  // Rounding could lift the ratio just above 1, where acos gives NaN.
  const double half_angle_rad = std::acos(std::min(ratio, 1.0)) - elevation_rad;
  return std::max(half_angle_rad, 0.0) / kRadiansPerDegree;
}

double covered_share(double half_angle_deg) {
  // The area of a spherical cap over that of the sphere: 60 degrees cover 0.25, 90 degrees 0.5.
  return (1 - std::cos(into_range(half_angle_deg, 0, 180) * kRadiansPerDegree)) / 2;
}

FootprintRing ring_around(const GeoPoint& centre, double half_angle_deg) {
  assert(std::isfinite(centre.lon_deg) && std::isfinite(centre.lat_deg));
  FootprintRing ring;
  ring.half_angle_deg = into_range(half_angle_deg, 0, 90);
  const Circle circle(centre, ring.half_angle_deg * kRadiansPerDegree);
  const std::vector<RingSample> samples = sample_ring(circle);

  std::vector<SeamCrossing> crossings;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const RingSample& next = samples[(i + 1) % samples.size()];
    if (const auto lat = seam_lat_between(circle, samples[i], next)) {
      crossings.push_back({i, *lat});
    }
  }
  if (crossings.empty()) {
    RingPiece whole;
    for (const RingSample& s : samples) whole.points.push_back(s.point);
    // The first point is repeated to close the line.
    whole.points.push_back(samples.front().point);
    ring.pieces.push_back(std::move(whole));
    return ring;
  }
  ring.pieces = cut_at_seam(samples, crossings);
  // A ring around a pole crosses the seam once: the map's edge closes it into a band.
  if (crossings.size() % 2 == 1) {
    // The radius is at most 90 degrees, so the pole inside is the one in the centre's own
    // hemisphere.
    ring.contains_north_pole = circle.centre_north();
    ring.contains_south_pole = !circle.centre_north();
    // edge_closing() returns a new piece by value, so it is complete before push_back can move the
    // vector it was read from.
    ring.pieces.push_back(edge_closing(ring.pieces.back(), circle.centre_north() ? 90 : -90));
  }
  return ring;
}

std::optional<Footprint> footprint_around(const GeoPoint& centre, double altitude_km,
                                          double min_elevation_deg) {
  // ring_around() only asserts finite coordinates, so others are refused before it is called.
  if (!std::isfinite(centre.lon_deg) || !std::isfinite(centre.lat_deg)) return std::nullopt;
  const std::optional<double> outer = footprint_half_angle_deg(altitude_km, 0);
  // Negative elevations are raised to 0, so the inner ring is never wider than the outer one.
  const double inner_elevation_deg = into_range(min_elevation_deg, 0, 90);
  const std::optional<double> inner = footprint_half_angle_deg(altitude_km, inner_elevation_deg);
  if (!outer || !inner) return std::nullopt;
  return Footprint{ring_around(centre, *outer), ring_around(centre, *inner), covered_share(*outer)};
}

}  // namespace sky
