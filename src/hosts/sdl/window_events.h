// What one SDL event asks of the window host, worked out apart from the window so that the
// handling of keys (Alt+Enter, Insert, keys for the type-ahead buffer) is testable without
// one.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/key.h"

namespace sdl {

struct EventEffect {
  bool quit = false;                // the window was closed
  bool window_dirty = false;        // exposed or resized: present again
  bool key_activity = false;        // a key was pressed or typed: the cursor blinks anew
  bool toggle_full_screen = false;  // Alt+Enter, first press only
  bool toggle_insert = false;       // Insert, first press only
  bool screenshot = false;          // Shift+PrtSc or F12, first press only; not a key
  std::vector<platform::Key> keys;  // for the keyboard buffer, in order
};

EventEffect effect_of(const SDL_Event& event);

}  // namespace sdl
