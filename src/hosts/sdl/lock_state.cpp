// Translating between the PC keyboard status byte and SDL's modifier bits.
#include "hosts/sdl/lock_state.h"

#include <SDL.h>

#include <array>

namespace sdl {
namespace {

struct BitMap {
  std::uint8_t pc_bit;
  int sdl_mod;
};

constexpr std::uint8_t kInsertBit = 0x80;

// clang-format off
constexpr std::array<BitMap, 4> kShiftBits{{
  {0x01, KMOD_RSHIFT},
  {0x02, KMOD_LSHIFT},
  {0x04, KMOD_CTRL},
  {0x08, KMOD_ALT},
}};
#if SDL_VERSION_ATLEAST(2, 0, 18)
constexpr std::array<BitMap, 3> kLockBits{{
  {0x10, KMOD_SCROLL},
  {0x20, KMOD_NUM},
  {0x40, KMOD_CAPS},
}};
#else  // older SDL keeps no scroll lock state
constexpr std::array<BitMap, 2> kLockBits{{
  {0x20, KMOD_NUM},
  {0x40, KMOD_CAPS},
}};
#endif
// clang-format on

}  // namespace

std::uint8_t LockState::read() const {
  SDL_PumpEvents();  // take in key events not yet seen, so the state is current
  const int mod = SDL_GetModState();
  std::uint8_t value = insert_ ? kInsertBit : 0;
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
  insert_ = (value & kInsertBit) != 0;
}

}  // namespace sdl
