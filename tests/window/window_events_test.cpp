// The window's handling of one event at a time: Alt+Enter and Insert act once per press
// and type nothing, keys and text go to the buffer in order, closing and exposing reach
// the host.
#include "hosts/sdl/window_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sdl {
namespace {

using platform::Key;

// The event starts zeroed, so fields not set here, such as the scancode, are 0. A repeat other
// than 0 marks a key-down that comes from holding the key.
SDL_Event key_down(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// Copying at most one byte less than the array holds leaves the zeroed last byte as the
// terminator, so overlong text is cut but still ends properly.
SDL_Event text_input(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  return e;
}

SDL_Event window_event(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(WindowEvents, KeyDownsAndTheirEffects) {
  struct Case {
    const char* name;
    SDL_Event event;
    bool full_screen;
    bool insert;
    std::vector<Key> keys;
  };
  // The rows with a repeat of 1 separate the two kinds of key: Alt+Enter and Insert do nothing
  // more while held, whereas a held Enter types again each time.
  const Case cases[] = {
      {"Alt+Enter", key_down(SDLK_RETURN, KMOD_LALT), true, false, {}},
      {"Alt+keypad Enter", key_down(SDLK_KP_ENTER, KMOD_RALT), true, false, {}},
      {"Alt+Enter held", key_down(SDLK_RETURN, KMOD_LALT, 1), false, false, {}},
      {"Enter", key_down(SDLK_RETURN), false, false, {platform::kKeyEnter}},
      {"Enter held repeats",
       key_down(SDLK_RETURN, KMOD_NONE, 1),
       false,
       false,
       {platform::kKeyEnter}},
      {"Insert", key_down(SDLK_INSERT), false, true, {}},
      {"Insert held", key_down(SDLK_INSERT, KMOD_NONE, 1), false, false, {}},
      {"Up", key_down(SDLK_UP), false, false, {platform::kKeyUp}},
      {"a letter comes as text", key_down(SDLK_q), false, false, {}},
  };
  for (const Case& c : cases) {
    const EventEffect effect = effect_of(c.event);
    EXPECT_EQ(effect.toggle_full_screen, c.full_screen) << c.name;
    EXPECT_EQ(effect.toggle_insert, c.insert) << c.name;
    EXPECT_EQ(effect.keys, c.keys) << c.name;
    // Key activity is reported even when nothing is typed, as for a letter whose character comes
    // later as text input, or for a held Insert.
    EXPECT_TRUE(effect.key_activity) << c.name;
    EXPECT_FALSE(effect.quit) << c.name;
  }
}

TEST(WindowEvents, PrintScreenKeysAskForAPictureAndTypeNothing) {
  struct Case {
    const char* name;
    SDL_Event event;
    bool picture;
  };
  const Case cases[] = {
      {"F12", key_down(SDLK_F12), true},
      {"Shift+PrtSc", key_down(SDLK_PRINTSCREEN, KMOD_LSHIFT), true},
      {"F12 held", key_down(SDLK_F12, KMOD_NONE, 1), false},
  };
  for (const Case& c : cases) {
    const EventEffect effect = effect_of(c.event);
    // A held F12 asks for no further picture, so keeping it down does not fill the folder with
    // files.
    EXPECT_EQ(effect.screenshot, c.picture) << c.name;
    EXPECT_TRUE(effect.keys.empty()) << c.name;
    EXPECT_FALSE(effect.key_activity) << c.name;  // the blink goes on as before
  }
  // The function key next to it serves as the counter-check: not every key without text asks for a
  // picture.
  EXPECT_FALSE(effect_of(key_down(SDLK_F11)).screenshot);
}

TEST(WindowEvents, TextInputTypesItsAsciiCharactersInOrder) {
  // The bytes C3 A9 are one e acute in UTF-8. Both are dropped, and the exclamation mark after
  // them must still arrive, so the text is not cut at the first character outside ASCII.
  const EventEffect effect = effect_of(text_input("Qm\xC3\xA9!"));
  EXPECT_EQ(effect.keys, (std::vector<Key>{platform::char_key('Q'), platform::char_key('m'),
                                           platform::char_key('!')}));
  EXPECT_TRUE(effect.key_activity);
}

TEST(WindowEvents, ClosingAndExposingReachTheHost) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(effect_of(quit).quit);
  EXPECT_TRUE(effect_of(window_event(SDL_WINDOWEVENT_EXPOSED)).window_dirty);
  // A new size needs a redraw just as uncovered content does. A move, checked below, changes
  // neither the picture nor the keys, so it leaves the effect's flags alone.
  EXPECT_TRUE(effect_of(window_event(SDL_WINDOWEVENT_SIZE_CHANGED)).window_dirty);
  const EventEffect moved = effect_of(window_event(SDL_WINDOWEVENT_MOVED));
  EXPECT_FALSE(moved.window_dirty);
  EXPECT_FALSE(moved.key_activity);
  EXPECT_TRUE(moved.keys.empty());
}

}  // namespace
}  // namespace sdl
