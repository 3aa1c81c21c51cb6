// A mission state set up as the dialogue leaves an on-orbit start: the ground track from a
// place, heading and inclination at an altitude, with the orbit's own rates (as on orbit,
// not the first step of a launch).
#pragma once

#include <string>

#include "mission/mission_state.h"
#include "orbit/ground_track.h"
#include "orbit/orbit_relations.h"

namespace test_support {

inline mission::MissionState on_orbit_state(float lat_deg, float lon_deg, float inclination_deg,
                                            float altitude_km, const std::string& heading = "N") {
  mission::MissionState state;
  state.site_lat_deg = lat_deg;
  state.site_lon_deg = lon_deg;
  state.heading = heading;
  state.inclination_deg = inclination_deg;
  state.altitude_km = altitude_km;
  orbit::set_up_ground_track(state);
  orbit::update_orbit_relations(state);
  orbit::start_ground_track(state);
  return state;
}

}  // namespace test_support
