// The program: start-up, the screen flow from the launch-site menu to the ways out.
#pragma once

#include "platform/host.h"

namespace app {

// Runs the whole program on the given host; returns the exit status.
int run_program(platform::Host& host);

}  // namespace app
