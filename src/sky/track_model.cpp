/*
 * Moves a state's longitude and orbit angle on linearly by the minute, and takes both the point
 * below and the Earth-fixed position from one shared direction, so the two agree.
 */
#include "sky/track_model.h"

#include <cmath>

#include "orbit/ground_track.h"
#include "orbit/orbit_constants.h"

namespace sky {

TrackModel track_model_of(const mission::MissionState& state) {
  // Filled by position in TrackModel's field order; all are doubles there, so a swapped pair would
  // still compile.
  return {state.sub_lon_deg,        state.orbit_angle_deg, state.node_lon_deg,
          state.inclination_deg,    state.ground_rate_deg, state.orbit_rate_deg,
          state.working_altitude_km};
}

bool track_model_in_orbit(const TrackModel& model) {
  for (double value :
       {model.start_lon_deg, model.start_orbit_angle_deg, model.node_lon_deg, model.inclination_deg,
        model.ground_rate_deg, model.orbit_rate_deg, model.altitude_km}) {
    if (!std::isfinite(value)) return false;
  }
  // Zero fails too; infinity would pass here, so the loop has to catch it first.
  return model.altitude_km > 0;
}

// Start angle 20, rate 4 and node 30 give 20 + 40 - 30 = 30 degrees from the node at minute 10.
double track_latitude_deg(const TrackModel& model, double minute) {
  // The step's own latitude, between the minutes too.
  return orbit::track_latitude_deg(
      model.inclination_deg,
      model.start_orbit_angle_deg + model.orbit_rate_deg * minute - model.node_lon_deg);
}

Direction sub_direction_at(const TrackModel& model, double minute) {
  // Not wrapped: 170 with rate -4 is 210 at minute -10.
  const double lon_deg = model.start_lon_deg + model.ground_rate_deg * minute;
  return direction_of({lon_deg, track_latitude_deg(model, minute)});
}

GeoPoint sub_point_at(const TrackModel& model, double minute) {
  return geo_point_of(sub_direction_at(model, minute));
}

EarthFixedKm earth_fixed_at(const TrackModel& model, double minute) {
  const Direction d = sub_direction_at(model, minute);
  const double radius_km = double{orbit::kModelEarthRadiusKm} + model.altitude_km;
  return {d.x * radius_km, d.y * radius_km, d.z * radius_km};
}

}  // namespace sky
