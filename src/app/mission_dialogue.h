// Everything after the starting position: the orbit and mission-time questions, the
// display question and the tracking display.
#pragma once

#include "control/track_observer.h"
#include "mission/mission_state.h"
#include "platform/console.h"

namespace app {

enum class MissionOutcome {
  end_program,  // the hidden answer
  rerun,        // R during tracking: help pages from the key summary
  end_key,      // E during tracking: credits and closing
};

MissionOutcome run_mission(mission::MissionState& state, platform::Console& console,
                           control::TrackObserver* observer);

}  // namespace app
