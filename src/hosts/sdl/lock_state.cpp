// Translating between the PC keyboard status byte and SDL's modifier bits.
#include "hosts/sdl/lock_state.h"

#include <SDL.h>

#include <array>

#include "platform/keyboard_status.h"

namespace sdl {
namespace {

struct BitMap {
  std::uint8_t pc_bit;
  int sdl_mod;
};

// clang-format off
constexpr std::array<BitMap, 4> kShiftBits{{
  {platform::kRightShiftBit, KMOD_RSHIFT},
  {platform::kLeftShiftBit,  KMOD_LSHIFT},
  {platform::kCtrlBit,       KMOD_CTRL},
  {platform::kAltBit,        KMOD_ALT},
}};
#if SDL_VERSION_ATLEAST(2, 0, 18)
constexpr std::array<BitMap, 3> kLockBits{{
  {platform::kScrollLockBit, KMOD_SCROLL},
  {platform::kNumLockBit,    KMOD_NUM},
  {platform::kCapsLockBit,   KMOD_CAPS},
}};
#else  // older SDL keeps no scroll lock state
constexpr std::array<BitMap, 2> kLockBits{{
  {platform::kNumLockBit,  KMOD_NUM},
  {platform::kCapsLockBit, KMOD_CAPS},
}};
#endif
// clang-format on

}  // namespace

std::uint8_t LockState::read() const {
  SDL_PumpEvents();  // take in key events not yet seen, so the state is current
  const int mod = SDL_GetModState();
  std::uint8_t value = insert_ ? platform::kInsertBit : 0;
  for (const BitMap& bit : kShiftBits) {
    if ((mod & bit.sdl_mod) != 0) value |= bit.pc_bit;
  }
  for (const BitMap& bit : kLockBits) {
    if ((mod & bit.sdl_mod) != 0) value |= bit.pc_bit;
  }
  return value;
}

void LockState::write(std::uint8_t value) {
  int mod = SDL_GetModState();
  for (const BitMap& bit : kLockBits) {
    mod = (value & bit.pc_bit) != 0 ? (mod | bit.sdl_mod) : (mod & ~bit.sdl_mod);
  }
  SDL_SetModState(static_cast<SDL_Keymod>(mod));
  insert_ = (value & platform::kInsertBit) != 0;
}

}  // namespace sdl
