/*
 * Turns SGP4 positions into longitude and latitude points and joins them into lines that can be
 * drawn on a flat map. The track builder asks for one point per time step and hands each
 * neighbouring pair to the seam test, which decides whether the line must be cut at the 180th
 * meridian. A moment without a position comes back as an empty optional, which closes the current
 * stretch but lets sampling go on.
 */
#include "sky/real_track.h"

#include <cmath>

#include "sky/sub_satellite.h"

namespace sky {

namespace {

// Where the line from `from` to `to` (less than half a turn apart the short way) meets the
// 180th meridian, if it crosses it.
std::optional<double> seam_latitude(const GeoPoint& from, const GeoPoint& to) {
  const double step = to.lon_deg - from.lon_deg;
  // From 170 to -170 the step is -340, so the line crosses: `to` unwraps to 190, the edge is 180,
  // and the share is 10/20, halfway in latitude.
  if (std::fabs(step) <= kHalfTurnDeg) return std::nullopt;
  // Unwrapped, `to` lies beyond the seam on the side `from` is on.
  const double edge = from.lon_deg > 0 ? kHalfTurnDeg : -kHalfTurnDeg;
  const double to_lon = to.lon_deg + (from.lon_deg > 0 ? kFullTurnDeg : -kFullTurnDeg);
  const double share = (edge - from.lon_deg) / (to_lon - from.lon_deg);
  return from.lat_deg + share * (to.lat_deg - from.lat_deg);
}

}  // namespace

std::optional<GeoPoint> real_point_at(const Sgp4& model, UtcMoment moment) {
  const Sgp4Position at = model.at(moment);
  if (at.fault != Sgp4Fault::none) return std::nullopt;
  const Geodetic below = geodetic_of(earth_fixed_of(at.state, moment));
  if (!std::isfinite(below.lat_deg) || !std::isfinite(below.lon_deg)) return std::nullopt;
  return GeoPoint{below.lon_deg, below.lat_deg};
}

RealTrack real_track_around(const RealObject& object, UtcMoment moment) {
  RealTrack track;
  track.now = real_point_at(object.model, moment);
  const double revolution_days = 1.0 / object.set.mean_motion_rev_per_day;
  // `now` is already set here, so a set without a usable period still gets its point, only no
  // pieces.
  if (!std::isfinite(moment.serial_days) || !(revolution_days > 0) ||
      !std::isfinite(revolution_days)) {
    return track;
  }
  const double step_days = revolution_days / kRealTrackSamplesPerRevolution;
  std::vector<GeoPoint> piece;
  const auto end_piece = [&] {
    // A single point makes no line and is dropped. The clear after the move puts the vector back
    // in a known empty state for the next stretch.
    if (piece.size() >= 2) track.pieces.push_back(std::move(piece));
    piece.clear();
  };
  // Both ends are included, and k = 0 is the moment itself. At 15 revolutions a day a step is
  // 1/1920 day, or 45 seconds.
  for (int k = -kRealTrackSamplesPerRevolution; k <= kRealTrackSamplesPerRevolution; ++k) {
    const std::optional<GeoPoint> point =
        real_point_at(object.model, {moment.serial_days + k * step_days});
    if (!point) {
      end_piece();
      continue;
    }
    if (!piece.empty()) {
      if (const std::optional<double> lat = seam_latitude(piece.back(), *point)) {
        const double edge = piece.back().lon_deg > 0 ? kHalfTurnDeg : -kHalfTurnDeg;
        piece.push_back({edge, *lat});
        end_piece();
        // The new stretch opens at the same latitude on the opposite edge, so the two lines meet
        // across the seam.
        piece.push_back({-edge, *lat});
      }
    }
    piece.push_back(*point);
  }
  end_piece();
  return track;
}

}  // namespace sky
