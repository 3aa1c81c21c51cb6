// The ground track between the minutes: from a state, the longitude and the orbit angle
// advance at their per-minute rates and the latitude follows the track's sinusoid, all in
// double precision, so that any moment (before the state too) has its sub-satellite point.
#pragma once

#include "mission/mission_state.h"
#include "sky/sphere.h"

namespace sky {

struct TrackModel {
  double start_lon_deg = 0;
  double start_orbit_angle_deg = 0;
  double node_lon_deg = 0;
  double inclination_deg = 0;
  double ground_rate_deg = 0;  // per minute
  double orbit_rate_deg = 0;   // per minute
  double altitude_km = 0;
};

// The state's current point, rates and working altitude.
TrackModel track_model_of(const mission::MissionState& state);

// Every value finite and the altitude above the surface.
bool track_model_in_orbit(const TrackModel& model);

// Latitude in the track's own terms: beyond 90 degrees when the inclination is.
double track_latitude_deg(const TrackModel& model, double minute);

Direction sub_direction_at(const TrackModel& model, double minute);
GeoPoint sub_point_at(const TrackModel& model, double minute);
EarthFixedKm earth_fixed_at(const TrackModel& model, double minute);

}  // namespace sky
