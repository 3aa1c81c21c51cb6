// What one SDL event asks of the window host, worked out apart from the window so that the
// handling of keys (Alt+Enter, Insert, the type-ahead buffer) is testable without one.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "platform/key.h"

namespace sdl {

struct EventEffect {
  bool quit = false;                // the window was closed
  bool window_dirty = false;        // exposed or resized: present again
  bool key_activity = false;        // a key was pressed or typed: the cursor blinks anew
  bool toggle_full_screen = false;  // Alt+Enter, first press only
  bool toggle_insert = false;       // Insert, first press only
  std::vector<platform::Key> keys;  // for the keyboard buffer, in order
};

EventEffect effect_of(const SDL_Event& event);

// The PC keyboard buffer: it holds kTypeAheadKeys keys and drops any more.
class TypeAheadBuffer {
 public:
  void push(platform::Key key) {
    if (keys_.size() < platform::kTypeAheadKeys) keys_.push_back(key);
  }
  std::optional<platform::Key> pop() {
    if (keys_.empty()) return std::nullopt;
    const platform::Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }

 private:
  std::deque<platform::Key> keys_;
};

}  // namespace sdl
