// SDL key events as PC keys: the keys that give no text, and text input as ASCII only.
#include "hosts/sdl/pc_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sdl {
namespace {

using platform::Key;

SDL_Keysym keysym(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.sym = sym;
  k.mod = mod;
  return k;
}

TEST(KeyFromKeydown, MapsTheKeysThatGiveNoText) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    std::optional<Key> key;
  };
  const std::optional<Key> none;
  // clang-format off
  const Case cases[] = {
      {SDLK_RETURN,    KMOD_NONE,  platform::kKeyEnter},
      {SDLK_KP_ENTER,  KMOD_NUM,   platform::kKeyEnter},
      {SDLK_BACKSPACE, KMOD_NONE,  platform::kKeyBackspace},
      {SDLK_ESCAPE,    KMOD_NONE,  platform::kKeyEscape},
      {SDLK_TAB,       KMOD_NONE,  Key{9, 0}},
      {SDLK_UP,        KMOD_NUM,   platform::kKeyUp},
      {SDLK_DOWN,      KMOD_SHIFT, platform::kKeyDown},
      {SDLK_LEFT,      KMOD_NONE,  platform::kKeyLeft},
      {SDLK_RIGHT,     KMOD_NONE,  platform::kKeyRight},
      // The keypad's arrows with num lock off; with it on they type digits, as text.
      {SDLK_KP_8,      KMOD_NONE,  platform::kKeyUp},
      {SDLK_KP_2,      KMOD_SHIFT, platform::kKeyDown},
      {SDLK_KP_4,      KMOD_NONE,  platform::kKeyLeft},
      {SDLK_KP_6,      KMOD_NONE,  platform::kKeyRight},
      {SDLK_KP_8,      KMOD_NUM,   none},
      {SDLK_KP_2,      KMOD_NUM,   none},
      {SDLK_KP_4,      KMOD_NUM,   none},
      {SDLK_KP_6,      KMOD_NUM,   none},
      {SDLK_KP_5,      KMOD_NONE,  none},
      // Printable keys come as text input; other keys give nothing.
      {SDLK_a,         KMOD_NONE,  none},
      {SDLK_SPACE,     KMOD_NONE,  none},
      {SDLK_F1,        KMOD_NONE,  none},
      {SDLK_INSERT,    KMOD_NONE,  none},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::optional<Key> key = key_from_keydown(keysym(c.sym, c.mod));
    ASSERT_EQ(key.has_value(), c.key.has_value()) << "key " << c.sym << " mod " << c.mod;
    if (key) {
      EXPECT_EQ(*key, *c.key) << "key " << c.sym << " mod " << c.mod;
    }
  }
}

TEST(KeyFromKeydown, AltEnterTogglesFullScreenOnly) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    bool toggle;
  };
  for (const Case c : {Case{SDLK_RETURN, KMOD_LALT, true}, Case{SDLK_KP_ENTER, KMOD_RALT, true},
                       Case{SDLK_RETURN, KMOD_NONE, false}, Case{SDLK_RETURN, KMOD_CTRL, false},
                       Case{SDLK_a, KMOD_LALT, false}}) {
    EXPECT_EQ(is_full_screen_toggle(keysym(c.sym, c.mod)), c.toggle)
        << "key " << c.sym << " mod " << c.mod;
  }
}

TEST(KeysFromText, KeepsPrintableAsciiOnly) {
  struct Case {
    std::string utf8;
    std::string keys;
  };
  const Case cases[] = {
      {"a", "a"},
      {" Az09~", " Az09~"},
      {"\xC3\xA9", ""},  // e acute
      {"a\xE2\x82\xAC"
       "b",
       "ab"},                                // a, the euro sign, b
      {"\xF0\x9F\x98\x80!", "!"},            // a four-byte character
      {std::string("\t\r\n\x7F\0", 5), ""},  // control characters and DEL
      {"", ""},
  };
  for (const Case& c : cases) {
    std::vector<Key> expected;
    for (const char ch : c.keys) expected.push_back(platform::char_key(ch));
    EXPECT_EQ(keys_from_text(c.utf8), expected) << c.keys;
  }
}

}  // namespace
}  // namespace sdl
