// The program: start-up, the screen flow from the launch-site menu to the ways out.
#pragma once

#include <span>

#include "control/track_observer.h"
#include "mission/mission_state.h"
#include "platform/host.h"
#include "sky/element_set.h"

namespace app {

// Runs the whole program on the given host; returns the exit status. The caller owns the
// mission state, so it can still be read when the host stops the run midway; observer, when
// given, sees every tracking cycle. first_track_elements, when given, is the element set
// whose answers the host types first: it stays with the first track, which they start, and
// so do first_track_file_sets, every object's set of the file it was chosen from.
int run_program(platform::Host& host, mission::MissionState& state,
                control::TrackObserver* observer = nullptr,
                const sky::ElementSet* first_track_elements = nullptr,
                std::span<const sky::ElementSet> first_track_file_sets = {});

inline int run_program(platform::Host& host, const sky::ElementSet* first_track_elements = nullptr,
                       std::span<const sky::ElementSet> first_track_file_sets = {}) {
  mission::MissionState state;
  return run_program(host, state, nullptr, first_track_elements, first_track_file_sets);
}

}  // namespace app
