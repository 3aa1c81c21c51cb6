// The one interface between the core and the machine it runs on: the window (SDL), the
// scripted host (the headless runner, the page's scripted mode) and the page implement it. The core
// owns the screen and hands it to every call that may let time pass, so the host can present it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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

// What a host sees of a catch-up cycle.
enum class CatchUpSight {
  // Nothing of this catch-up, ever: the host makes no keyboard call and shows no frame
  // until it has ended, so it sees only the display rebuilt at its end, and the catch-up
  // may leave its track and panel undrawn.
  none,
  // No frame at the end of this cycle: the catch-up may leave the mission clock rows as they
  // stand where no track line can reach them (the rebuild at its end writes them afresh).
  // Outside a catch-up: nothing can look before the next cycle's panel (see
  // may_look_before_next_panel), so this one may be left unwritten where no track line can
  // reach it.
  unshown,
  // This cycle ends with a frame.
  shown,
};

// Where the program's screen flow is, for a host that tells its user outside the screen.
enum class ProgramPhase {
  dialogue,  // the launch-site menu and the mission's questions
  tracking,
  passes,   // the passes page (P), over the track and then back to it
  help,     // the help pages and the exit prompt after them
  closing,  // the credits and the closing wait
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
  // How far local civil time is ahead of UTC, in seconds, at a local moment: the system's
  // time-zone rules, daylight saving included. A moment that local time skips or repeats
  // gets one of the offsets around it.
  virtual std::int32_t utc_offset_s(const ClockReading& /*local*/) { return 0; }

  // The keyboard's shift-and-lock state in the PC's BIOS layout (bit 4 scroll lock,
  // 5 num lock, 6 caps lock, 7 insert).
  virtual std::uint8_t read_lock_byte() = 0;
  virtual void write_lock_byte(std::uint8_t value) = 0;
  // Whether writing the lock byte sets the keyboard's own locks; a browser cannot, and the
  // credits then leave out the row that says so.
  virtual bool sets_keyboard_locks() const { return true; }

  // The screen flow reached `phase`; told once per change.
  virtual void phase_changed(ProgramPhase /*phase*/) {}
  // A track begins; its cycles follow.
  virtual void track_started() {}
  // The track about to start catches up `minutes` of mission time first, one cycle each.
  virtual void catch_up_started(double /*minutes*/) {}
  // What the host sees of the catch-up cycle about to be drawn, asked before its panel is
  // written.
  virtual CatchUpSight catch_up_sight() { return CatchUpSight::shown; }
  // How many catch-up cycles an unshown answer holds for, that cycle's included: the host is
  // neither asked nor told of them one by one, and learns of their ends at once
  // (catch_up_cycles_done). A host that reads a clock for its answer reads it that much less.
  virtual int catch_up_unshown_run() { return 1; }
  // Whether the host may look at the screen (show a frame, take a snapshot, keep the final
  // frame) after the panel of the tracking cycle about to be drawn and before the next
  // cycle's; asked outside a catch-up, before the panel is written. A host that answers
  // false takes no key, shows nothing and does not end the run until then: the next panel
  // then writes every cell this one would, with nothing changed by a key in between.
  virtual bool may_look_before_next_panel() { return true; }
  // The end of every tracking cycle: scripted hosts count them; the window host shows
  // Quick mode one cycle per frame.
  virtual void tracking_cycle_done(const Screen& /*screen*/, CyclePace /*pace*/) {}
  // The ends of `count` catch-up cycles that the host does not see (CatchUpSight::none), or
  // of an unshown run, told at once after them: the same as as many catch-up calls of
  // tracking_cycle_done, without a call per cycle. An unshown run's is told from within
  // the catch-up's batch, so it must not wait (the page leaves the batch out of its sleeps).
  virtual void catch_up_cycles_done(const Screen& screen, int count) {
    for (int i = 0; i < count; ++i) tracking_cycle_done(screen, CyclePace::catch_up);
  }
  // A Slow-mode wait poll found nothing to do, and the next step is due `seconds_to_step`
  // from now: the host may sleep until then, or less, as long as a key still acts at once.
  virtual void slow_wait(const Screen& /*screen*/, double /*seconds_to_step*/) {}

  // Called once as the program ends by itself, with the screen it leaves; the program may
  // have written to it since its last keyboard call (the headless host saves this frame).
  virtual void program_ended(const Screen& /*screen*/) {}
};

}  // namespace platform
