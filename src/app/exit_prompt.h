#pragma once

#include "platform/console.h"

namespace app {

// After the last help page: true when the user asks to continue (an answer starting with C).
bool exit_prompt_continues(platform::Console& console);

// The way out after the credits: restores the lock byte, waits up to 15 s for a key
// (left unread).
void run_closing(std::uint8_t saved_keyboard_status, platform::Console& console);

}  // namespace app
