// The program: start-up, the screen flow from the launch-site menu to the ways out.
#pragma once

#include "app/mission_state.h"
#include "platform/host.h"

namespace app {

// Runs the whole program on the given host; returns the exit status. The caller owns the
// mission state, so it can still be read when the host stops the run midway.
int run_program(platform::Host& host, MissionState& state);

inline int run_program(platform::Host& host) {
  MissionState state;
  return run_program(host, state);
}

}  // namespace app
