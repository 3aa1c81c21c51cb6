/*
 * Turns the answered mission time into the track's starting values; a positive time becomes the
 * catch-up target and the count goes back to 0.
 */
#include "app/prepare_track.h"

#include "app/mission_time_questions.h"
#include "mission/minute_count.h"
#include "orbit/ground_track.h"
#include "orbit/orbit_constants.h"

namespace app {

void prepare_track(mission::MissionState& state) {
  state.ascent_steps = orbit::kAscentSteps;
  state.met_total_min = mission::count_minutes(answered_mission_min(state));
  orbit::start_ground_track(state);
  // An on-orbit start was never asked for a mission time, so the met fields may still hold an
  // earlier run's answer.
  if (state.on_orbit) state.met_total_min = 0;
  if (state.met_total_min > 0) {
    state.catch_up_target_min = state.met_total_min;
    state.met_total_min = 0;
    state.catching_up = true;
  } else {
    state.catching_up = false;
  }
}

}  // namespace app
