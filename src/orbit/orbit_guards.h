// Tests the dialogue and the altitude keys make before handing values to the orbit model,
// which itself computes on regardless.
#pragma once

namespace orbit {

// The relations and the velocity come out finite: the orbit radius is positive and the
// period is not the earth's turn (which has no ground period).
bool orbit_defined(float working_altitude_km);

// After the default (an inclination of 0 means the starting latitude): the starting
// latitude is reachable, |latitude| <= |inclination|. The equatorial 0/0 case is allowed.
bool inclination_reachable(float site_lat_deg, float inclination_deg);

// A period answer that leads to a defined orbit: positive, with an altitude above minus the
// model earth radius.
bool period_answer_valid(float period_min);

}  // namespace orbit
