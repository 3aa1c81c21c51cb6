#include "orbit/orbit_guards.h"

#include <cmath>

#include "orbit/orbit_constants.h"
#include "orbit/orbit_relations.h"

namespace orbit {

bool orbit_defined(float working_altitude_km) {
  if (!(working_altitude_km > -kModelEarthRadiusKm)) return false;
  const OrbitRelations r = orbit_relations_for(working_altitude_km);
  if (r.period_min == kEarthTurnMin) return false;  // the ground period divides by zero
  // Far above the reference orbit the period itself overflows a single.
  return std::isfinite(r.period_min) && std::isfinite(r.ground_period_min) &&
         std::isfinite(r.orbit_rate_deg) && std::isfinite(r.ground_rate_deg) &&
         std::isfinite(orbit_velocity_kmh(working_altitude_km, r.ground_period_min));
}

bool inclination_reachable(float site_lat_deg, float inclination_deg) {
  const float effective_deg = inclination_deg == 0 ? site_lat_deg : inclination_deg;
  if (!std::isfinite(site_lat_deg) || !std::isfinite(effective_deg)) return false;
  if (site_lat_deg == 0 && effective_deg == 0) return true;
  return std::fabs(site_lat_deg) <= std::fabs(effective_deg);
}

bool period_answer_valid(float period_min) {
  // orbit_defined() also refuses the altitudes at or below minus the earth radius that very
  // short periods round to.
  return period_min > 0 && orbit_defined(altitude_from_period(period_min));
}

}  // namespace orbit
