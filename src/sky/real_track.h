// The ground track of a real object from its element set, as the map draws it: the point
// below it on the WGS-84 ellipsoid from SGP4, one revolution either side of a moment.
#pragma once

#include <optional>
#include <vector>

#include "sky/real_object.h"
#include "sky/sgp4.h"
#include "sky/sphere.h"
#include "sky/utc_moment.h"

namespace sky {

// Samples per revolution: chords of about 3 degrees for a low orbit, whose bow is far below
// a pixel for the near-circular orbits an element set may start.
inline constexpr int kRealTrackSamplesPerRevolution = 128;

// The point below the object at a moment (geodetic latitude), none where SGP4 gives no
// position.
std::optional<GeoPoint> real_point_at(const Sgp4& model, UtcMoment moment);

struct RealTrack {
  // Stretches to draw each as joined lines: a stretch ends on the 180th meridian where the
  // next begins on the other side, and where SGP4 gives no position.
  std::vector<std::vector<GeoPoint>> pieces;
  std::optional<GeoPoint> now;  // the point at the moment itself
};

// From one revolution (of the set's mean motion) before `moment` to one after it.
RealTrack real_track_around(const RealObject& object, UtcMoment moment);

}  // namespace sky
