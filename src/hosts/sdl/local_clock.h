// The machine's clock and calendar as the program reads them: local civil time.
#pragma once

#include "platform/clock.h"

namespace sdl {

// Today's date serial and the time of day in hundredths, in local time.
platform::ClockReading local_clock_now();

}  // namespace sdl
