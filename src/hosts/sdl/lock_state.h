// The PC keyboard status byte on top of SDL's modifier state.
//
// Reading gives bit 0 right shift, 1 left shift, 2 ctrl, 3 alt, 4 scroll lock, 5 num lock,
// 6 caps lock as SDL last saw them, and bit 7 (insert) as this window toggles it with the
// Insert key. Writing sets SDL's record of the three locks and keeps the insert bit; the
// shift, ctrl and alt bits follow the keys held and are not written. SDL_SetModState
// changes only SDL's own record: the keyboard's lights, and the case of the letters that
// the system types, stay as the user left them, and SDL takes the real lock state again
// from the system when the window next gains the focus. So after the closing path puts
// the start-up byte back, the program reads it back as written, while the real keyboard
// keeps the locks the user set.
#pragma once

#include <cstdint>

namespace sdl {

class LockState {
 public:
  std::uint8_t read() const;
  void write(std::uint8_t value);
  void toggle_insert() { insert_ ^= true; }

 private:
  bool insert_ = false;
};

}  // namespace sdl
