// The program: start-up, the screen flow from the launch-site menu to the ways out.
#pragma once

#include "control/track_observer.h"
#include "mission/mission_state.h"
#include "platform/host.h"
#include "sky/element_set.h"

namespace app {

// Runs the whole program on the given host; returns the exit status. The caller owns the
// mission state, so it can still be read when the host stops the run midway; observer, when
// given, sees every tracking cycle. first_track_elements, when given, is the element set
// whose answers the host types first: it stays with the first track, which they start.
int run_program(platform::Host& host, mission::MissionState& state,
                control::TrackObserver* observer = nullptr,
                const sky::ElementSet* first_track_elements = nullptr);

inline int run_program(platform::Host& host,
                       const sky::ElementSet* first_track_elements = nullptr) {
  mission::MissionState state;
  return run_program(host, state, nullptr, first_track_elements);
}

}  // namespace app
