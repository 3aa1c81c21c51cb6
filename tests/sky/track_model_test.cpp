/*
 * Checks a track model, which gives the place at a minute directly, against the ground track
 * stepped one minute at a time. The first test takes the model from an on-orbit state and then
 * steps that state beside it. The others fill models by hand, to reach a track latitude past 90
 * degrees and values that do not count as in orbit.
 */
#include "sky/track_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "orbit/ground_track.h"
#include "orbit/orbit_constants.h"
#include "orbit/orbit_relations.h"
#include "support/on_orbit_state.h"

namespace {

mission::MissionState in_orbit(float lat_deg, float lon_deg, float inclination_deg,
                               float altitude_km) {
  return test_support::on_orbit_state(lat_deg, lon_deg, inclination_deg, altitude_km);
}

// Goes the short way round the circle: 179.9 against -179.9 gives -0.2, not 359.8.
double lon_difference_deg(double a, double b) {
  return std::remainder(a - b, 360.0);
}

TEST(TrackModel, MeetsTheStepsAtEveryMinute) {
  for (const float inclination : {28.45f, 51.6f, 90.0f, 98.0f}) {
    SCOPED_TRACE(inclination);
    mission::MissionState state = in_orbit(28.45f, -80.7f, inclination, 296.32f);
    // Taken before the first step, since the model counts its minutes from this state.
    const sky::TrackModel model = sky::track_model_of(state);
    for (int minute = 1; minute <= 300; ++minute) {
      orbit::propagate_step(state);
      // The steps add singles; the model adds in double. They part by rounding only.
      ASSERT_NEAR(sky::track_latitude_deg(model, minute), state.sub_lat_deg, 2e-3) << minute;
      // This longitude is not wrapped, so it may run past 180 while the state's does not.
      const double lon = model.start_lon_deg + model.ground_rate_deg * minute;
      ASSERT_NEAR(lon_difference_deg(lon, state.sub_lon_deg), 0, 2e-3) << minute;
    }
  }
}

TEST(TrackModel, LatitudesBeyondTheTrackPoleLieOverIt) {
  const sky::TrackModel model{150, 90, 0, 98, 0, 0, 400};  // 98 degrees of track latitude
  EXPECT_DOUBLE_EQ(sky::track_latitude_deg(model, 0), 98 * std::sin(90 * double{orbit::kPi} / 180));
  const sky::GeoPoint point = sky::sub_point_at(model, 0);
  // 98 degrees lies 8 past the pole, so the latitude is 180 - 98 = 82 and the longitude turns half
  // round, 150 + 180 = 330, or -30.
  EXPECT_NEAR(point.lat_deg, 82, 1e-5);
  EXPECT_NEAR(point.lon_deg, -30, 1e-9);

  const sky::EarthFixedKm at = sky::earth_fixed_at(model, 0);
  EXPECT_NEAR(std::hypot(at.x, at.y, at.z), 6759, 1e-9);
  EXPECT_NEAR(at.z, 6759 * std::sin(82 * sky::kRadiansPerDegree), 1e-3);
}

TEST(TrackModel, InOrbitOnlyAboveTheSurfaceWithNumbers) {
  const sky::TrackModel good{0, 0, 0, 28.45, 3.7, 3.9, 296.32};
  EXPECT_TRUE(sky::track_model_in_orbit(good));
  // Each copy spoils one field of a model that passes, so that field alone decides the result.
  sky::TrackModel low = good;
  low.altitude_km = 0;
  EXPECT_FALSE(sky::track_model_in_orbit(low));
  sky::TrackModel broken = good;
  broken.ground_rate_deg = std::nan("");
  EXPECT_FALSE(sky::track_model_in_orbit(broken));
}

}  // namespace
