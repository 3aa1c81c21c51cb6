// The credits screen shown on the way out after the End key.
#pragma once

#include "platform/console.h"

namespace screens {

// Switches to 80-column text mode, clears it and writes the credits screen.
void show_credits_screen(platform::Console& console);

}  // namespace screens
