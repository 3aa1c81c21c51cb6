// The page's keyboard events as the keys a PC keyboard buffer would hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/key.h"
#include "platform/keyboard_status.h"

namespace web {

// What a keydown event carries that matters here: the DOM's key value ("a", "Enter",
// "ArrowUp"), the modifiers held and the lock states from getModifierState().
struct KeyEvent {
  std::string_view key;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool repeat = false;
  bool caps_lock = false;
  bool num_lock = false;
  bool scroll_lock = false;
};

enum class KeyAction {
  none,         // not a key of this program: the browser keeps it
  type,         // a key for the buffer
  insert,       // toggles the insert bit of the lock byte
  full_screen,  // Alt+Enter
};

struct KeyMeaning {
  KeyAction action = KeyAction::none;
  platform::Key key{};
};

// Printable ASCII as itself, Enter, Backspace, Escape, Tab and the four arrow keys as the
// PC's codes, Insert and Alt+Enter for the host; anything else, and every key held with
// Ctrl or Meta (the browser's own shortcuts), is left to the browser.
KeyMeaning key_meaning(const KeyEvent& event);

// The lock bits of the PC's keyboard status byte (4 scroll, 5 num, 6 caps) for an event.
std::uint8_t lock_bits(const KeyEvent& event);

// The page keeps the lock byte itself: the bits it sets from an event and toggles with Insert.
using platform::kInsertBit;
using platform::kLockBits;

}  // namespace web
