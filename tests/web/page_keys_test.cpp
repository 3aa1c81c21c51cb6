// The page's key events as PC keys, and the lock byte from the event's modifier state.
#include "hosts/web/page_keys.h"

#include <gtest/gtest.h>

namespace web {
namespace {

// Each row is one key event and what it should mean. Enter stands in the table twice, so the key
// name alone can't decide: plain it types kKeyEnter, with Alt it asks for full screen. Likewise a
// letter held with Ctrl, Alt or Meta gives none, where a plain one is typed.
TEST(KeyMeaning, TypesThePcKeysAndLeavesTheBrowserItsOwn) {
  struct Case {
    const char* key;
    bool ctrl;
    bool alt;
    bool meta;
    KeyAction action;
    platform::Key typed;
  };
  // clang-format off
  const Case cases[] = {
      {"a",          false, false, false, KeyAction::type,        platform::char_key('a')},
      {"Q",          false, false, false, KeyAction::type,        platform::char_key('Q')},
      {" ",          false, false, false, KeyAction::type,        platform::char_key(' ')},
      {"~",          false, false, false, KeyAction::type,        platform::char_key('~')},
      {"Enter",      false, false, false, KeyAction::type,        platform::kKeyEnter},
      {"Backspace",  false, false, false, KeyAction::type,        platform::kKeyBackspace},
      {"Escape",     false, false, false, KeyAction::type,        platform::kKeyEscape},
      {"Tab",        false, false, false, KeyAction::type,        platform::Key{9, 0}},
      {"ArrowUp",    false, false, false, KeyAction::type,        platform::kKeyUp},
      {"ArrowDown",  false, false, false, KeyAction::type,        platform::kKeyDown},
      {"ArrowLeft",  false, false, false, KeyAction::type,        platform::kKeyLeft},
      {"ArrowRight", false, false, false, KeyAction::type,        platform::kKeyRight},
      {"Insert",     false, false, false, KeyAction::insert,      {}},
      {"Enter",      false, true,  false, KeyAction::full_screen, {}},
      {"r",          true,  false, false, KeyAction::none,        {}},  // reload
      {"c",          false, false, true,  KeyAction::none,        {}},
      {"x",          false, true,  false, KeyAction::none,        {}},
      {"F5",         false, false, false, KeyAction::none,        {}},
      {"Shift",      false, false, false, KeyAction::none,        {}},
      {"\xc3\xa9",   false, false, false, KeyAction::none,        {}},  // no PC code page here
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new event for every row, so that no modifier carries over from the row before; the fields
    // not set here keep their defaults.
    KeyEvent event;
    event.key = c.key;
    event.ctrl = c.ctrl;
    event.alt = c.alt;
    event.meta = c.meta;
    const KeyMeaning meaning = key_meaning(event);
    EXPECT_EQ(meaning.action, c.action) << c.key;
    // The typed key counts only where the action is type. The other rows hold an empty key to fill
    // the column, and what key_meaning leaves there is not checked.
    if (c.action == KeyAction::type) {
      EXPECT_EQ(meaning.key, c.typed) << c.key;
    }
  }
}

// One event goes through all the steps, so each expected value depends on the flags the earlier
// steps left set.
TEST(LockBits, PutEachLockInItsBiosBit) {
  KeyEvent event;
  EXPECT_EQ(lock_bits(event), 0);
  event.scroll_lock = true;
  EXPECT_EQ(lock_bits(event), 0x10);
  // Cleared so that Num Lock is seen alone; left on, the two bits would give 0x30.
  event.scroll_lock = false;
  event.num_lock = true;
  EXPECT_EQ(lock_bits(event), 0x20);
  // Num Lock stays on here, so the bits must combine: 0x20 + 0x40 = 0x60.
  event.caps_lock = true;
  EXPECT_EQ(lock_bits(event), 0x60);
}

}  // namespace
}  // namespace web
