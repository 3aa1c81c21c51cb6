// SDL events as keys for the buffer and actions of the window.
#include "hosts/sdl/window_events.h"

#include "hosts/sdl/pc_keys.h"

namespace sdl {

EventEffect effect_of(const SDL_Event& event) {
  EventEffect effect;
  switch (event.type) {
    case SDL_QUIT:
      effect.quit = true;
      break;
    case SDL_WINDOWEVENT:
      effect.window_dirty = event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
      break;
    case SDL_TEXTINPUT:
      effect.key_activity = true;
      effect.keys = keys_from_text(event.text.text);
      break;
    case SDL_KEYDOWN:
      if (is_screenshot_key(event.key.keysym)) {
        effect.screenshot = event.key.repeat == 0;
        break;  // the program never sees it, and the blink goes on
      }
      effect.key_activity = true;
      if (is_full_screen_toggle(event.key.keysym)) {
        effect.toggle_full_screen = event.key.repeat == 0;
      } else if (event.key.keysym.sym == SDLK_INSERT) {
        effect.toggle_insert = event.key.repeat == 0;
      } else if (const auto key = key_from_keydown(event.key.keysym)) {
        effect.keys.push_back(*key);
      }
      break;
    default:
      break;
  }
  return effect;
}

}  // namespace sdl
