// The one interface between the core and the machine it runs on: the window host (SDL)
// and the headless host (scripted, virtual clock) implement it. The core owns the screen
// and hands it to every call that may let time pass, so the host can present it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/clock.h"
#include "platform/key.h"

namespace platform {

class Screen;

// How the tracking loop ran the cycle that just ended; all a host needs to pace it.
enum class CyclePace {
  catch_up,  // unpaced, to reach the present
  quick,     // compressed time
  slow,      // near real time: the wait polls pace it
};

// Thrown by a host to end the program at once (window closed, key script ended).
struct HostStop {
  int exit_status = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // Takes the next key from the type-ahead buffer without waiting.
  virtual std::optional<Key> poll_key(const Screen& screen) = 0;
  // Waits for the next key and takes it from the buffer.
  virtual Key read_key(const Screen& screen) = 0;
  // Waits until a key is in the buffer (true) or the time-out has passed (false).
  // The key stays in the buffer.
  virtual bool wait_for_key(const Screen& screen, double timeout_s) = 0;

  virtual ClockReading clock() = 0;

  // The keyboard's shift-and-lock state in the PC's BIOS layout (bit 4 scroll lock,
  // 5 num lock, 6 caps lock, 7 insert).
  virtual std::uint8_t read_lock_byte() = 0;
  virtual void write_lock_byte(std::uint8_t value) = 0;

  // A track begins; its cycles follow.
  virtual void track_started() {}
  // Whether anything drawn during a catch-up can ever be seen. A host that makes no
  // keyboard call and presents no frame until the catch-up has ended (false) sees only the
  // display rebuilt at its end, so the catch-up may leave its track and panel undrawn.
  virtual bool sees_catch_up_drawing() { return true; }
  // Asked in every catch-up cycle of a host that sees its drawing, before the panel is
  // written: whether the host may show the screen at the end of this cycle. A host that
  // answers false shows nothing then, so the catch-up may leave the mission clock rows as
  // they stand where no track line can reach them; the rebuild at the end writes them afresh.
  virtual bool shows_catch_up_cycle() { return true; }
  // The end of every tracking cycle: scripted hosts count them; the window host shows
  // Quick mode one cycle per frame.
  virtual void tracking_cycle_done(const Screen& /*screen*/, CyclePace /*pace*/) {}
  // The ends of `count` catch-up cycles, told at once after them, for a host that does not
  // see the catch-up (sees_catch_up_drawing() false): the same as as many catch-up calls
  // of tracking_cycle_done, without a call per cycle.
  virtual void unseen_catch_up_cycles_done(const Screen& screen, int count) {
    for (int i = 0; i < count; ++i) tracking_cycle_done(screen, CyclePace::catch_up);
  }
  // A wait poll of Slow mode found nothing to do: the host may sleep briefly rather than
  // spin.
  virtual void idle(const Screen& /*screen*/) {}
  // The same, knowing that the next step is due `seconds_to_step` from now: the window host
  // sleeps on its events until then, so a key still acts at once.
  virtual void slow_wait(const Screen& screen, double /*seconds_to_step*/) { idle(screen); }

  // Called once as the program ends by itself, with the screen it leaves; the program may
  // have written to it since its last keyboard call (the headless host saves this frame).
  virtual void program_ended(const Screen& /*screen*/) {}
};

}  // namespace platform
