/*
 * Checks the geometry of the area that can see an object at a given height: its angular radius,
 * the share of the globe it covers, and its outline cut into pieces that fit a longitude and
 * latitude map. Radii are compared with separately computed values. Outlines are checked by
 * measuring their points back to the centre, using the library's own direction and angle
 * functions. The pieces of an outline must come in order, each starting where the one before it
 * stopped, with a piece along the map's edge last.
 */
#include "sky/footprint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct HalfAngleCase {
  double altitude_km;
  double elevation_deg;
  double half_angle_deg;
  double share;
};

// For 400 km and 0 degrees the ratio is 6359 / 6759 = 0.94082, so the half-angle is 19.81 degrees
// and the share (1 - 0.94082) / 2 = 0.02959.
TEST(FootprintHalfAngle, FromTheSphereOfTheModel) {
  // acos(6359 cos e / (6359 + h)) - e and (1 - cos lambda) / 2, worked out apart.
  const HalfAngleCase cases[] = {
      {35785, 0, 81.321641877390, 0.424556283219},  // the reference orbit
      {400, 0, 19.810335726972, 0.029590176062},
      {296.32, 0, 17.161621839844, 0.022261889736},  // the default orbit: COVER 2.2%
      {400, 10, 12.100327037191, 0.011108979867},
      {35785, 10, 71.454479841359, 0.340971011410},
      {1e12, 0, 89.999999635656, 0.499999996820},  // the horizon of a far object
      {1e12, 30, 59.999999684469, 0.249999997615},
  };
  for (const HalfAngleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.altitude_km << " km, " << c.elevation_deg << " deg");
    const std::optional<double> half_angle =
        sky::footprint_half_angle_deg(c.altitude_km, c.elevation_deg);
    // Stops the test on an empty result, because the lines below dereference it.
    ASSERT_TRUE(half_angle.has_value());
    EXPECT_NEAR(*half_angle, c.half_angle_deg, 1e-9);
    EXPECT_NEAR(sky::covered_share(*half_angle), c.share, 1e-11);
  }
}

TEST(FootprintHalfAngle, NoneAtOrBelowTheSurfaceAndBoundedAbove) {
  // At -6359 km the divisor 6359 + h is zero, and a NaN height compares false with everything, so
  // both are tried besides plain negative heights.
  for (double altitude_km : {0.0, -0.0, -1.0, -6359.0, -1e9, kNaN}) {
    EXPECT_FALSE(sky::footprint_half_angle_deg(altitude_km, 0)) << altitude_km;
  }
  // Comparing the optional itself with 0.0 also fails when it is empty, so a zero-sized footprint
  // is kept apart from no footprint.
  EXPECT_EQ(sky::footprint_half_angle_deg(400, 90), 0.0);
  EXPECT_EQ(sky::footprint_half_angle_deg(400, 135), 0.0);  // taken as the zenith
  EXPECT_NEAR(*sky::footprint_half_angle_deg(kInfinity, 0), 90, 1e-12);
  // At infinite height the acos term is 90 degrees, and subtracting an elevation of -90 gives 180,
  // the whole globe.
  EXPECT_NEAR(*sky::footprint_half_angle_deg(kInfinity, -90), 180, 1e-12);
}

// Goes through direction vectors, so longitudes -180 and 180 give the same direction and a
// distance of zero between them.
double distance_from_deg(const sky::GeoPoint& centre, const sky::GeoPoint& point) {
  return sky::central_angle_rad(sky::direction_of(centre), sky::direction_of(point)) /
         sky::kRadiansPerDegree;
}

// The same place on the globe, the 180th meridian's two sides taken as one.
bool same_place(const sky::GeoPoint& a, const sky::GeoPoint& b) {
  return distance_from_deg(a, b) < 1e-9;
}

// Measures how far apart two points are drawn, not their distance on the globe: near a pole a tiny
// distance can be a wide step in longitude. Longitude is taken the short way round, so 179.9 and
// -179.9 are 0.2 apart, not 359.8.
double map_step_deg(const sky::GeoPoint& a, const sky::GeoPoint& b) {
  const double lon_step = std::fabs(a.lon_deg - b.lon_deg);
  return std::max(std::min(lon_step, 360 - lon_step), std::fabs(a.lat_deg - b.lat_deg));
}

// The expected piece count includes the one along the map's edge, so a circle around a pole counts
// 2: the circle and its closing edge.
struct RingCase {
  sky::GeoPoint centre;
  double half_angle_deg;
  std::size_t pieces;
  bool north_band;
  bool south_band;
};

TEST(RingAround, EveryPointOnTheSmallCircleJoinedAndFineEnough) {
  const RingCase cases[] = {
      {{0, 0}, 19.81, 1, false, false},
      {{-80.7, 28.45}, 17.16, 1, false, false},
      {{175, 0}, 20, 2, false, false},  // across the 180th meridian
      {{-170, -40}, 30, 2, false, false},
      {{-75, 5}, 81.32, 1, false, false},  // geostationary: wide, clear of pole and seam
      {{30, 80}, 19.81, 2, true, false},   // a band along the top
      {{-100, -85}, 10, 2, false, true},   // ... along the bottom
      {{180, 60}, 81.32, 2, true, false},
      {{0, 90}, 19.81, 2, true, false},  // centred on a pole
      {{45, -90}, 5, 2, false, true},
      {{20, 0}, 89.99999, 1, false, false},  // nearly a great circle, by both poles
      {{150, 98}, 19.81, 2, true, false},    // a retrograde track's latitude over the pole
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.centre.lon_deg << ", " << c.centre.lat_deg << " r " << c.half_angle_deg);
    const sky::FootprintRing ring = sky::ring_around(c.centre, c.half_angle_deg);
    ASSERT_EQ(ring.pieces.size(), c.pieces);
    EXPECT_EQ(ring.contains_north_pole, c.north_band);
    EXPECT_EQ(ring.contains_south_pole, c.south_band);
    std::size_t circle_points = 0;
    for (std::size_t p = 0; p < ring.pieces.size(); ++p) {
      const sky::RingPiece& piece = ring.pieces[p];
      EXPECT_EQ(piece.along_map_edge, (c.north_band || c.south_band) && p + 1 == c.pieces);
      // Each piece starts where the one before it ends (the last closes the ring).
      const sky::RingPiece& next = ring.pieces[(p + 1) % ring.pieces.size()];
      // With a single piece, the next piece is the piece itself, so its last point must repeat its
      // first.
      EXPECT_TRUE(same_place(piece.points.back(), next.points.front())) << "piece " << p;
      for (std::size_t i = 0; i < piece.points.size(); ++i) {
        const sky::GeoPoint& point = piece.points[i];
        ASSERT_GE(point.lon_deg, -180);
        ASSERT_LE(point.lon_deg, 180);
        ASSERT_GE(point.lat_deg, -90);
        ASSERT_LE(point.lat_deg, 90);
        // The edge piece is left out because it leaps straight from the circle's end to latitude
        // 90 or -90, many steps' worth at once.
        if (i > 0 && !piece.along_map_edge) {
          ASSERT_LE(map_step_deg(piece.points[i - 1], point), 0.25) << "point " << i;
        }
      }
      // Points along the map's edge do not lie on the circle, so they are neither counted nor
      // measured from the centre.
      if (piece.along_map_edge) continue;
      circle_points += piece.points.size();
      const sky::GeoPoint centre{c.centre.lon_deg, c.centre.lat_deg};
      for (const sky::GeoPoint& point : piece.points) {
        ASSERT_NEAR(distance_from_deg(centre, point) * sky::kRadiansPerDegree,
                    c.half_angle_deg * sky::kRadiansPerDegree, 1e-9);
      }
    }
    // The minimum applies to the circle as a whole, so the points of a circle split at the seam
    // are added up first.
    EXPECT_GE(circle_points, static_cast<std::size_t>(sky::kRingMinPoints));
  }
}

TEST(RingAround, SplitAtTheDateLineWhereTheCircleMeetsIt) {
  const sky::FootprintRing ring = sky::ring_around({175, 0}, 20);
  ASSERT_EQ(ring.pieces.size(), 2u);
  // cos 20 = cos(lat) cos 5 where the circle meets 180 degrees.
  const double seam_lat = 19.389745046258287;
  for (const sky::RingPiece& piece : ring.pieces) {
    // The sign of the first longitude tells which side of the seam this piece is on, so the test
    // does not depend on which piece comes first.
    const double side = piece.points.front().lon_deg;
    EXPECT_EQ(std::fabs(side), 180);
    EXPECT_EQ(piece.points.back().lon_deg, side);
    EXPECT_NEAR(std::fabs(piece.points.front().lat_deg), seam_lat, 1e-9);
    // The centre is on the equator, so the circle meets the seam at mirrored latitudes, about
    // 19.39 north and south.
    EXPECT_NEAR(piece.points.front().lat_deg, -piece.points.back().lat_deg, 1e-9);
    for (const sky::GeoPoint& point : piece.points) {
      // The circle spans 175 - 20 = 155 to 175 + 20 = 195 degrees, and 195 is written as -165 on
      // the other side.
      if (side > 0) {
        EXPECT_GE(point.lon_deg, 155 - 1e-9);
      } else {
        EXPECT_LE(point.lon_deg, -165 + 1e-9);
      }
    }
  }
}

TEST(RingAround, ABandClosesAlongTheMapsEdge) {
  const sky::FootprintRing ring = sky::ring_around({30, 80}, 19.81);
  ASSERT_EQ(ring.pieces.size(), 2u);
  const sky::RingPiece& circle = ring.pieces[0];
  const sky::RingPiece& edge = ring.pieces[1];
  EXPECT_EQ(std::fabs(circle.points.front().lon_deg), 180);
  EXPECT_EQ(circle.points.back().lon_deg, -circle.points.front().lon_deg);
  // Toward the equator the circle reaches down to 80 - 19.81.
  double lowest = 90;
  for (const sky::GeoPoint& point : circle.points) lowest = std::min(lowest, point.lat_deg);
  // The ring is a set of samples, and the lowest one may sit slightly above the true lowest point,
  // hence the wider tolerance.
  EXPECT_NEAR(lowest, 60.19, 1e-4);
  ASSERT_TRUE(edge.along_map_edge);
  // The four points are the circle's end, the map corner above it, the opposite corner, and the
  // circle's start.
  ASSERT_EQ(edge.points.size(), 4u);
  EXPECT_EQ(edge.points[1].lat_deg, 90);
  EXPECT_EQ(edge.points[2].lat_deg, 90);
  EXPECT_EQ(edge.points[1].lon_deg, circle.points.back().lon_deg);
  EXPECT_EQ(edge.points[2].lon_deg, circle.points.front().lon_deg);

  // Centred on the pole, the ring is the parallel 90 - r.
  const sky::FootprintRing polar = sky::ring_around({0, 90}, 19.81);
  for (const sky::GeoPoint& point : polar.pieces[0].points) {
    ASSERT_NEAR(point.lat_deg, 70.19, 1e-9);
  }
}

TEST(FootprintAround, FiniteEverywhereAndNoneBelowTheSurface) {
  for (double altitude_km : {1e-9, 1.0, 296.32, 35785.0, 1e9, kInfinity}) {
    for (const sky::GeoPoint centre : {sky::GeoPoint{0, 90}, sky::GeoPoint{-180, -90},
                                       sky::GeoPoint{180, 0}, sky::GeoPoint{-80.7, 28.45}}) {
      // A minimum elevation of NaN or beyond 90 must still give a footprint, unlike a NaN centre
      // or a height of zero, which give none below.
      for (double min_elevation_deg : {-10.0, 0.0, 10.0, 89.9, 90.0, 200.0, kNaN}) {
        const std::optional<sky::Footprint> footprint =
            sky::footprint_around(centre, altitude_km, min_elevation_deg);
        ASSERT_TRUE(footprint.has_value());
        // This fails for NaN half-angles too, and it keeps the inner ring within the outer one
        // even when the minimum elevation is -10.
        EXPECT_LE(footprint->inner.half_angle_deg, footprint->outer.half_angle_deg);
        EXPECT_TRUE(std::isfinite(footprint->covered_share));
        for (const sky::FootprintRing* ring : {&footprint->outer, &footprint->inner}) {
          for (const sky::RingPiece& piece : ring->pieces) {
            for (const sky::GeoPoint& point : piece.points) {
              ASSERT_TRUE(std::isfinite(point.lon_deg) && std::isfinite(point.lat_deg))
                  << altitude_km << " km at " << centre.lon_deg << ", " << centre.lat_deg;
            }
          }
        }
      }
    }
  }
  EXPECT_FALSE(sky::footprint_around({0, 0}, 0, 10));
  EXPECT_FALSE(sky::footprint_around({0, 0}, -50, 10));
  EXPECT_FALSE(sky::footprint_around({kNaN, 0}, 400, 10));
}

}  // namespace
