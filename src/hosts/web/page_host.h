// The browser host: the program on the page's main thread, its blocking keyboard calls
// turned into turns of the browser's event loop (the page's glue makes sleeps awaits).
//
// Frames go to the canvas just before the browser gets its turn, the only time it paints,
// paced as the window paces them (hosts/pacing). A key typed while the program sleeps
// reaches it only when the sleep ends, so no sleep is longer than a frame's time: a prompt
// costs next to no CPU and a key still acts within a frame.
//
// Tracking: a Slow-mode wait sleeps a frame's time at most. Quick mode shows every cycle, one
// per frame on a 1/60 s grid. The catch-up runs unpaced and gives the browser a turn,
// presenting first, at most once per 1/60 s, and less often when presenting takes more than
// a tenth of the time.
//
// The status line under the screen tells what the program is doing; it is looked at with
// the frames, so it changes at least once a second in every wait.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/pacing/frame_pacing.h"
#include "hosts/pacing/status_line.h"
#include "hosts/web/page.h"
#include "hosts/web/page_keys.h"
#include "platform/host.h"
#include "platform/type_ahead_buffer.h"

namespace web {

// The page's clock is a call out to JavaScript of about a microsecond, a few catch-up cycles'
// time: the catch-up reads it every 1024th cycle, which delays a frame by a fifth of a
// millisecond.
constexpr int kPageCatchUpUnshownRun = 1024;

class PageHost final : public platform::Host {
 public:
  explicit PageHost(Page& page);

  // A keydown on the page; what it did (the glue keeps the browser from acting on it
  // unless it is KeyAction::none, and toggles full screen itself).
  KeyAction key_down(const KeyEvent& event);
  // Keys typed before any of the page's (an object's answers), and the object's line shown
  // before the status.
  void type_first(std::vector<platform::Key> keys, std::string object_line);

  std::optional<platform::Key> poll_key(const platform::Screen& screen) override;
  platform::Key read_key(const platform::Screen& screen) override;
  bool wait_for_key(const platform::Screen& screen, double timeout_s) override;
  platform::ClockReading clock() override { return page_.local_clock(); }
  std::int32_t utc_offset_s(const platform::ClockReading& local) override {
    return page_.utc_offset_s(local);
  }
  std::uint8_t read_lock_byte() override { return locks_; }
  // The browser cannot set the keyboard's locks: the byte is kept until the next key
  // tells the real lock state again.
  void write_lock_byte(std::uint8_t value) override { locks_ = value; }
  bool sets_keyboard_locks() const override { return false; }

  void phase_changed(platform::ProgramPhase phase) override;
  void track_started() override {
    frames_.start(now());
    status_.track_started();
  }
  void catch_up_started(double minutes) override;
  platform::CatchUpSight catch_up_sight() override;
  int catch_up_unshown_run() override { return kPageCatchUpUnshownRun; }
  void catch_up_cycles_done(const platform::Screen&, int count) override {
    status_.catch_up_cycles_done(count);
  }
  void tracking_cycle_done(const platform::Screen& screen, platform::CyclePace pace) override;
  void slow_wait(const platform::Screen& screen, double seconds_to_step) override;
  void program_ended(const platform::Screen& screen) override;

 private:
  pacing::TimePoint now();
  // The frame the screen gives now; a new screen restarts the blink, cursor lit.
  pacing::FrameContent watch(const platform::Screen& screen, pacing::TimePoint now);
  void present_if_due(const platform::Screen& screen);
  void present(const platform::Screen& screen, pacing::TimePoint now);
  // The status line, when it is due (hosts/pacing/status_line.h). Kept whole, so that the
  // page's build can tell it never waits (src/hosts/web/CMakeLists.txt).
  [[gnu::noinline]] void show_status(pacing::TimePoint now);
  // Presents what is due, then sleeps until `until`, a frame's time at most.
  void sleep_until(const platform::Screen& screen, pacing::TimePoint until);

  // The keys typed first go into the buffer as it has room; the page's keys wait behind.
  void type_ahead();

  Page& page_;
  platform::TypeAheadBuffer buffer_;
  std::vector<platform::Key> typed_first_;
  std::size_t typed_ = 0;
  std::uint8_t locks_ = 0;

  pacing::CursorBlink blink_;
  pacing::FrameGate gate_;
  pacing::FrameGrid frames_;
  bool catch_up_frame_due_ = false;  // this catch-up cycle ends with a frame
  pacing::StatusLine status_;
};

}  // namespace web
