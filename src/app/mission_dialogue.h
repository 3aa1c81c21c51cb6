// Everything after the starting position: the orbit and mission-time questions, the
// display question and the tracking display.
#pragma once

#include "control/track_observer.h"
#include "mission/mission_state.h"
#include "platform/console.h"
#include "sky/real_object.h"

namespace app {

enum class MissionOutcome {
  end_program,  // the hidden answer
  rerun,        // R during tracking: help pages from the key summary
  end_key,      // E during tracking: credits and closing
};

// object, when given, is the real object the track starts from.
MissionOutcome run_mission(mission::MissionState& state, platform::Console& console,
                           control::TrackObserver* observer, const sky::RealObject* object);

}  // namespace app
