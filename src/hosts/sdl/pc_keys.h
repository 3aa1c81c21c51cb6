// SDL keyboard events as the keys a PC keyboard buffer would hold.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace sdl {

// The printable ASCII characters of a text-input event; anything else is dropped.
std::vector<platform::Key> keys_from_text(std::string_view utf8);

// The keys that give no text: Enter, Backspace, Escape, Tab and the cursor keys (also on
// the keypad with num lock off). Nothing for every other key.
std::optional<platform::Key> key_from_keydown(const SDL_Keysym& keysym);

// Alt+Enter, which the window keeps for itself.
bool is_full_screen_toggle(const SDL_Keysym& keysym);

// Shift+PrtSc, the PC's print-screen key, and F12: the window saves the screen as a PNG.
bool is_screenshot_key(const SDL_Keysym& keysym);

}  // namespace sdl
