// The two profiles interleave: the shown one runs ahead of the working one, so the shown
// velocity falls back from 28387 to 9079 at step 46 and rises again at step 68.
#include "orbit/ascent.h"

#include <array>
#include <cmath>

#include "orbit/orbit_constants.h"
#include "orbit/orbit_relations.h"

namespace orbit {

namespace {

// The stages after the first, in order: where each begins for the working altitude and for
// the panel (fractions of the ascent length), its velocity and its fraction of the orbit's
// altitude. The last change, to the orbit itself, comes at the end of the ascent.
struct AscentStage {
  float working_start;
  float shown_start;
  float velocity_kmh;
  float altitude_fraction;
};

constexpr std::array<AscentStage, 3> kStages{{
    {kQuarterStageStart, kQuarterStageStart, kQuarterStageVelocityKmh, kQuarterFraction},
    {kHalfStageStart, kShownHalfStageStart, kHalfStageVelocityKmh, kHalfFraction},
    {kThreeQuarterStageStart, kShownThreeQuarterStageStart, kThreeQuarterStageVelocityKmh,
     kThreeQuarterFraction},
}};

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

void enter_stage(mission::MissionState& state, const AscentStage& stage) {
  state.velocity_kmh = stage.velocity_kmh;
  state.working_altitude_km = fraction_of(stage.altitude_fraction, state.altitude_km);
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
    return;
  }
  if (c >= 1 && c < breakpoint(steps, kStages.front().working_start)) {
    state.velocity_kmh = kFirstStageVelocityKmh;
    state.working_altitude_km = kFirstStageAltitudeKm;
    update_orbit_relations(state);
    return;
  }
  for (const AscentStage& stage : kStages) {
    if (c == breakpoint(steps, stage.working_start)) {
      enter_stage(state, stage);
      return;
    }
  }
  if (c == std::floor(steps)) {
    // The velocity still uses the ground period of the stage before; the relations follow.
    follow_orbit_altitude(state);
    update_orbit_relations(state);
  }
}

std::optional<double> last_stage_change_within(const mission::MissionState& state, double first,
                                               double last) {
  if (state.on_orbit) return std::nullopt;
  const float steps = state.ascent_steps;
  const double to_orbit = std::floor(steps);
  if (to_orbit >= first && to_orbit <= last) return to_orbit;
  for (auto stage = kStages.rbegin(); stage != kStages.rend(); ++stage) {
    const double change = breakpoint(steps, stage->working_start);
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
    return;
  }
  if (c >= 1 && c < breakpoint(steps, kShownFirstStageEnd)) {
    state.shown_altitude_km = kFirstStageAltitudeKm;
    return;
  }
  for (const AscentStage& stage : kStages) {
    if (c == breakpoint(steps, stage.shown_start)) {
      state.velocity_kmh = stage.velocity_kmh;
      state.shown_altitude_km = fraction_of(stage.altitude_fraction, state.altitude_km);
      return;
    }
  }
}

}  // namespace orbit
