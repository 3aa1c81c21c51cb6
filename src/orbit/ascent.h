// The launch ascent: for the first ascent_steps minutes a launch moves at the rates of lower
// stage orbits and shows a fixed velocity table; an on-orbit start follows its own altitude.
#pragma once

#include <optional>

#include "mission/mission_state.h"

namespace orbit {

// At the start of a tracking cycle, with step_count before its step: sets the working
// altitude of the stage, the relations that belong to it and the velocity.
void update_ascent(mission::MissionState& state);

// update_ascent as if step_count were c.
void update_ascent_as_at(mission::MissionState& state, double c);

// The last step from first to last (both included) at which update_ascent changes stage
// (22, 45, 67 or 90 of a 90-step launch ascent); none when there is none in between.
std::optional<double> last_stage_change_within(const mission::MissionState& state, double first,
                                               double last);

// Before the panel's ALTITUDE and VEL rows, with step_count after the cycle's step: sets the
// shown altitude, and the velocity at three of its own stage changes.
void update_shown_ascent(mission::MissionState& state);

}  // namespace orbit
