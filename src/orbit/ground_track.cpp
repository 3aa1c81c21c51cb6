#include "orbit/ground_track.h"

#include <cassert>
#include <cmath>

#include "orbit/normalize_longitude.h"
#include "orbit/orbit_constants.h"
#include "orbit/orbit_relations.h"
#include "orbit/sine.h"

namespace orbit {

namespace {

// The arcsine of the ratio in degrees, through the arctangent; the two ends are exact.
float start_phase_for(float latitude_ratio) {
  if (latitude_ratio == 1.0f) return kQuarterTurnDeg;
  if (latitude_ratio == -1.0f) return -kQuarterTurnDeg;
  const double r = latitude_ratio;
  return static_cast<float>(std::atan(r / std::sqrt(1.0 - r * r)) * kHalfTurnDeg / double{kPi});
}

}  // namespace

void set_up_ground_track(mission::MissionState& state) {
  if (state.inclination_deg == 0) state.inclination_deg = state.site_lat_deg;

  if (state.site_lat_deg == 0 && state.inclination_deg == 0) {
    state.latitude_ratio = 0;  // 0/0: start at the node
  } else {
    state.latitude_ratio = static_cast<float>(double{state.site_lat_deg} / state.inclination_deg);
  }
  assert(std::fabs(state.latitude_ratio) <= 1.0f &&
         "the dialogue refuses an inclination below the starting latitude");
  state.start_phase_deg = start_phase_for(state.latitude_ratio);

  if (state.heading == "N") {
    state.node_lon_deg = static_cast<float>(double{state.site_lon_deg} - state.start_phase_deg);
  } else if (state.heading == "S") {
    state.node_lon_deg =
        static_cast<float>(double{state.start_phase_deg} - kHalfTurnDeg + state.site_lon_deg);
  }
  state.node_lon_deg = normalize_longitude(state.node_lon_deg);

  state.working_altitude_km = state.altitude_km;
  update_orbit_relations(state);

  // The first step of a launch moves by these; the ascent (or an on-orbit cycle) replaces
  // them before the second step. The periods of the relations above stay.
  const float first_advance_deg =
      static_cast<float>(std::cos(program_radians(state.inclination_deg)));
  state.ground_rate_deg = first_advance_deg;
  state.orbit_rate_deg = first_advance_deg;
}

void start_ground_track(mission::MissionState& state) {
  state.sub_lat_deg = state.site_lat_deg;
  state.sub_lon_deg = state.site_lon_deg;
  state.orbit_angle_deg = state.site_lon_deg;
  state.step_count = 0;
}

void propagate_step(mission::MissionState& state) {
  state.step_count = state.step_count + 1;
  state.sub_lon_deg = normalize_longitude(state.sub_lon_deg + state.ground_rate_deg);
  state.orbit_angle_deg = normalize_longitude(state.orbit_angle_deg + state.orbit_rate_deg);
  state.prev_lat_deg = state.sub_lat_deg;
  // The angle since the node is not brought into range first; the sine does not mind.
  state.sub_lat_deg = static_cast<float>(track_latitude_deg(
      state.inclination_deg, double{state.orbit_angle_deg} - state.node_lon_deg));
  // Landing exactly on the equator from the south counts; leaving it northward does not.
  if (state.prev_lat_deg < 0 && state.sub_lat_deg >= 0) {
    state.orbit_number = state.orbit_number + 1;
  }
}

}  // namespace orbit
