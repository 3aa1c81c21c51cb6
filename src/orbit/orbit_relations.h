// The circular-orbit relations: period, ground period and per-minute advances from the
// altitude, the altitude from a period, and the shown velocity.
#pragma once

#include "mission/mission_state.h"

namespace orbit {

// The four values that belong to one working altitude, each rounded to a single.
struct OrbitRelations {
  float period_min;
  float ground_period_min;
  float orbit_rate_deg;
  float ground_rate_deg;
};

// Undefined (non-finite) for altitudes at or below minus the model earth radius and for a
// period equal to the earth's turn; orbit_defined() tells those apart.
OrbitRelations orbit_relations_for(float working_altitude_km);

// Writes period_min, ground_period_min, orbit_rate_deg, ground_rate_deg from
// working_altitude_km.
void update_orbit_relations(mission::MissionState& state);

float altitude_from_period(float period_min);

// One circumference of the orbit per ground period, in km/h: almost 0 at the reference
// orbit, negative above it.
float orbit_velocity_kmh(float altitude_km, float ground_period_min);

}  // namespace orbit
