// The key poll of the tracking loop: one read of the keyboard, then a fixed order of tests.
#pragma once

#include "control/track_observer.h"
#include "mission/mission_state.h"
#include "platform/console.h"

namespace control {

enum class PollOutcome {
  poll_continue,
  poll_next_cycle,  // Q: Quick mode is set
  poll_to_help,     // R
  poll_to_end,      // E
};

constexpr float kAltitudeStepKm = 100.0f;
constexpr float kModifiedAltitudeStepKm = 10.0f;
constexpr float kInclinationStepDeg = 0.1f;

// Where the tracking loop polls: in the Slow-mode wait, the state's point is at the mission
// time; after the step, it is a minute ahead of it until the mission time is advanced.
enum class PollPlace { wait, step };

// The track's real object, when there is one: T shows its real track, P lists its real
// passes; its observer sees the lists P shows.
PollOutcome key_poll(mission::MissionState& state, platform::Console& console,
                     PollPlace place = PollPlace::wait, const TrackContext& track = {});

// Up and Down: steps the working altitude, the cumulative change and the relations, then
// takes the result as the orbit's altitude. A step to an altitude without an orbit (at or
// below the earth's centre, or a period equal to the earth's turn) changes nothing.
void altitude_step(mission::MissionState& state, float step_km);

}  // namespace control
