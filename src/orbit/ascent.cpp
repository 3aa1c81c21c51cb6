// The two profiles interleave: the shown one runs ahead of the working one, so the shown
// velocity falls back from 28387 to 9079 at step 46 and rises again at step 68.
#include "orbit/ascent.h"

#include <cmath>

#include "orbit/orbit_constants.h"
#include "orbit/orbit_relations.h"

namespace orbit {

namespace {

// A stage change: the ascent length times a fraction, cut to a whole step.
float breakpoint(float ascent_steps, float fraction) {
  return static_cast<float>(std::floor(double{ascent_steps} * fraction));
}

float fraction_of(float fraction, float altitude_km) {
  return static_cast<float>(double{fraction} * altitude_km);
}

void follow_orbit_altitude(mission::MissionState& state) {
  state.working_altitude_km = state.altitude_km;
  state.velocity_kmh = orbit_velocity_kmh(state.working_altitude_km, state.ground_period_min);
}

void enter_stage(mission::MissionState& state, float velocity_kmh, float working_altitude_km) {
  state.velocity_kmh = velocity_kmh;
  state.working_altitude_km = working_altitude_km;
  update_orbit_relations(state);
}

}  // namespace

void update_ascent(mission::MissionState& state) {
  update_ascent_as_at(state, state.step_count);
}

void update_ascent_as_at(mission::MissionState& state, double c) {
  if (state.on_orbit) {
    state.working_altitude_km = state.altitude_km;
    update_orbit_relations(state);
    state.velocity_kmh = orbit_velocity_kmh(state.working_altitude_km, state.ground_period_min);
    return;
  }
  const float steps = state.ascent_steps;
  if (c > steps) {
    // Rates stay as the last stage left them; a changed altitude_km takes over at once.
    follow_orbit_altitude(state);
  } else if (c >= 1 && c < breakpoint(steps, kQuarterStageStart)) {
    enter_stage(state, kFirstStageVelocityKmh, kFirstStageAltitudeKm);
  } else if (c == breakpoint(steps, kQuarterStageStart)) {
    enter_stage(state, kQuarterStageVelocityKmh, fraction_of(kQuarterFraction, state.altitude_km));
  } else if (c == breakpoint(steps, kHalfStageStart)) {
    enter_stage(state, kHalfStageVelocityKmh, fraction_of(kHalfFraction, state.altitude_km));
  } else if (c == breakpoint(steps, kThreeQuarterStageStart)) {
    enter_stage(state, kThreeQuarterStageVelocityKmh,
                fraction_of(kThreeQuarterFraction, state.altitude_km));
  } else if (c == std::floor(steps)) {
    // The velocity still uses the ground period of the stage before; the relations follow.
    follow_orbit_altitude(state);
    update_orbit_relations(state);
  }
}

std::optional<double> last_stage_change_within(const mission::MissionState& state, double first,
                                               double last) {
  if (state.on_orbit) return std::nullopt;
  const float steps = state.ascent_steps;
  const double changes[] = {
      std::floor(steps),
      breakpoint(steps, kThreeQuarterStageStart),
      breakpoint(steps, kHalfStageStart),
      breakpoint(steps, kQuarterStageStart),
  };
  for (const double change : changes) {
    if (change >= first && change <= last) return change;
  }
  return std::nullopt;
}

void update_shown_ascent(mission::MissionState& state) {
  if (state.on_orbit) {
    state.shown_altitude_km = state.altitude_km;
    return;
  }
  const double c = state.step_count;
  const float steps = state.ascent_steps;
  if (c > double{steps} * kHalfStageStart) {
    state.shown_altitude_km = state.altitude_km;
  } else if (c >= 1 && c < breakpoint(steps, kShownFirstStageEnd)) {
    state.shown_altitude_km = kFirstStageAltitudeKm;
  } else if (c == breakpoint(steps, kQuarterStageStart)) {
    state.velocity_kmh = kQuarterStageVelocityKmh;
    state.shown_altitude_km = fraction_of(kQuarterFraction, state.altitude_km);
  } else if (c == breakpoint(steps, kShownHalfStageStart)) {
    state.velocity_kmh = kHalfStageVelocityKmh;
    state.shown_altitude_km = fraction_of(kHalfFraction, state.altitude_km);
  } else if (c == breakpoint(steps, kShownThreeQuarterStageStart)) {
    state.velocity_kmh = kThreeQuarterStageVelocityKmh;
    state.shown_altitude_km = fraction_of(kThreeQuarterFraction, state.altitude_km);
  }
}

}  // namespace orbit
