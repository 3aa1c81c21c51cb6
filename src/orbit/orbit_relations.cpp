// Each relation is evaluated in double from singles and rounded once when it is stored;
// the next relation starts from the stored single, as the panel's figures expect.
#include "orbit/orbit_relations.h"

#include <cmath>
#include <limits>

#include "orbit/orbit_constants.h"

namespace orbit {

// Far above the reference orbit a period overflows to infinity, which orbit_defined() relies on.
static_assert(std::numeric_limits<float>::is_iec559);

namespace {

constexpr double kReferenceRadiusKm =
    double{kReferenceAltitudeKm} + double{kModelEarthRadiusKm};  // 42144

}  // namespace

OrbitRelations orbit_relations_for(float working_altitude_km) {
  OrbitRelations r;
  r.period_min = static_cast<float>(
      std::pow((double{working_altitude_km} + kModelEarthRadiusKm) / kReferenceRadiusKm,
               double{kPeriodExponent}) *
      kReferencePeriodMin);
  r.ground_period_min = static_cast<float>(
      double{r.period_min} / (double{kEarthTurnMin} - r.period_min) * kReferencePeriodMin);
  r.orbit_rate_deg = static_cast<float>(double{kDegreesPerTurn} / r.period_min);
  r.ground_rate_deg = static_cast<float>(double{kDegreesPerTurn} / r.ground_period_min);
  return r;
}

void update_orbit_relations(mission::MissionState& state) {
  const OrbitRelations r = orbit_relations_for(state.working_altitude_km);
  state.period_min = r.period_min;
  state.ground_period_min = r.ground_period_min;
  state.orbit_rate_deg = r.orbit_rate_deg;
  state.ground_rate_deg = r.ground_rate_deg;
}

float altitude_from_period(float period_min) {
  return static_cast<float>(
      std::pow(double{period_min} / kReferencePeriodMin, double{kAltitudeExponent}) *
          kReferenceRadiusKm -
      kModelEarthRadiusKm);
}

float orbit_velocity_kmh(float altitude_km, float ground_period_min) {
  return static_cast<float>((double{altitude_km} + kVelocityRadiusKm) * double{kPi} /
                            ground_period_min * kVelocityFactor);
}

}  // namespace orbit
