// The tracking loop: one minute of mission time per cycle, in Quick or Slow mode, after a
// catch-up when the mission time is positive.
#pragma once

#include "control/track_observer.h"
#include "mission/mission_state.h"
#include "platform/console.h"

namespace control {

enum class TrackExit {
  rerun,    // R
  end_key,  // E
};

constexpr float kSlowStepS = 60.0f;

// observer, when given, sees every cycle.
TrackExit run_track(mission::MissionState& state, platform::Console& console,
                    TrackObserver* observer = nullptr);

}  // namespace control
