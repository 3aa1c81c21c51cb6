// The ground track: where on its orbit the object starts, and one step of one minute.
// The track is a sinusoid in latitude over a steady drift in longitude, not a great circle.
#pragma once

#include "mission/mission_state.h"
#include "orbit/orbit_constants.h"
#include "orbit/sine.h"

namespace orbit {

// After the inclination answer: applies the default inclination (the starting latitude),
// fixes latitude_ratio, start_phase_deg and node_lon_deg (the node keeps its previous value
// for a heading other than "N" or "S"), computes the relations from altitude_km, and then
// sets both advances to cos(inclination) for the first step of a launch.
// The inclination must pass inclination_reachable(); an equatorial start with the default
// inclination starts at the node and stays on the equator.
void set_up_ground_track(mission::MissionState& state);

// Puts the object at the starting point with no steps taken.
void start_ground_track(mission::MissionState& state);

// The track's latitude `since_node_deg` along the orbit from its node: a sinusoid of the
// inclination's amplitude, with the program's pi and its own sine.
inline double track_latitude_deg(double inclination_deg, double since_node_deg) {
  return inclination_deg * sine(program_radians(since_node_deg));
}

// One minute: advances longitude and orbit angle, sets the latitude from the inclination
// and the angle since the node, and counts a northbound equator crossing.
void propagate_step(mission::MissionState& state);

}  // namespace orbit
