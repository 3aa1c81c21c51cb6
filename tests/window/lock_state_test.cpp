// The keyboard status byte over SDL's modifier record: each bit read from its modifier,
// writes that set the three locks and the insert bit but leave the held keys alone, and
// Insert toggling bit 7. SDL's record needs no window.
#include "hosts/sdl/lock_state.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace sdl {
namespace {

class LockStateTest : public testing::Test {
 protected:
  void SetUp() override { SDL_SetModState(KMOD_NONE); }
  void TearDown() override { SDL_SetModState(KMOD_NONE); }
  LockState locks_;
};

TEST_F(LockStateTest, EachModifierReadsAsItsBit) {
  struct Case {
    int mod;
    std::uint8_t bit;
  };
  const Case cases[] = {
      {KMOD_RSHIFT, 0x01}, {KMOD_LSHIFT, 0x02}, {KMOD_LCTRL, 0x04},  {KMOD_RCTRL, 0x04},
      {KMOD_LALT, 0x08},   {KMOD_RALT, 0x08},   {KMOD_SCROLL, 0x10}, {KMOD_NUM, 0x20},
      {KMOD_CAPS, 0x40},   {KMOD_NONE, 0x00},
  };
  for (const Case& c : cases) {
    SDL_SetModState(static_cast<SDL_Keymod>(c.mod));
    EXPECT_EQ(locks_.read(), c.bit) << "mod " << c.mod;
  }
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LSHIFT | KMOD_NUM | KMOD_CAPS));
  EXPECT_EQ(locks_.read(), 0x62);
}

TEST_F(LockStateTest, WriteSetsTheLocksAndInsertButNotTheHeldKeys) {
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LSHIFT | KMOD_CAPS));
  locks_.write(0x80 | 0x20 | 0x10 | 0x0F);  // insert, num, scroll, and every held-key bit
  // Caps lock is cleared, num and scroll set; the left shift stays held, nothing else is.
  EXPECT_EQ(locks_.read(), 0x80 | 0x20 | 0x10 | 0x02);
  EXPECT_EQ(SDL_GetModState() & KMOD_CAPS, 0);

  locks_.write(0x00);
  EXPECT_EQ(locks_.read(), 0x02);
}

TEST_F(LockStateTest, StartUpByteWrittenBackReadsAsWritten) {
  SDL_SetModState(KMOD_NUM);
  const std::uint8_t saved = locks_.read();
  locks_.write(0x40);  // something else in between
  locks_.write(saved);
  EXPECT_EQ(locks_.read(), saved);
}

TEST_F(LockStateTest, InsertTogglesBitSeven) {
  EXPECT_EQ(locks_.read() & 0x80, 0);
  locks_.toggle_insert();
  EXPECT_EQ(locks_.read(), 0x80);
  locks_.toggle_insert();
  EXPECT_EQ(locks_.read(), 0x00);
}

}  // namespace
}  // namespace sdl
