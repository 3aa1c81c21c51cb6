// The browser host: the program on the page's main thread, its blocking keyboard calls
// turned into turns of the browser's event loop (the page's glue makes sleeps awaits).
//
// Frames go to the canvas from within the keyboard calls, at most 60 a second and only
// when the screen or the cursor's blink phase has changed; the canvas is painted when the
// browser next gets its turn. A wait for a key sleeps a frame's time at once, so a prompt
// costs next to no CPU.
//
// Tracking: a Slow-mode wait poll that finds nothing sleeps 10 ms. Quick mode shows every
// cycle, one per frame on a 1/60 s grid. The catch-up runs unpaced and gives the browser
// a turn, presenting first, at most once per 1/60 s, and less often when presenting takes
// more than a tenth of the time.
#pragma once

#include <cstdint>
#include <optional>

#include "hosts/web/page.h"
#include "hosts/web/page_keys.h"
#include "platform/cursor_blink.h"
#include "platform/frame_rate.h"
#include "platform/host.h"
#include "platform/type_ahead_buffer.h"

namespace web {

constexpr double kFrameIntervalMs = 1000.0 / platform::kFramesPerSecond;
constexpr double kBlinkHalfPeriodMs = platform::kCursorBlinkHalfPeriodMs;
constexpr double kBlinkTimeMs = platform::kCursorBlinkTimeMs;
constexpr double kIdleSleepMs = 10.0;         // of a Slow-mode poll that found nothing
constexpr unsigned kCatchUpClockStride = 64;  // catch-up cycles per look at the clock

class PageHost final : public platform::Host {
 public:
  explicit PageHost(Page& page);

  // A keydown on the page; what it did (the glue keeps the browser from acting on it
  // unless it is KeyAction::none, and toggles full screen itself).
  KeyAction key_down(const KeyEvent& event);

  std::optional<platform::Key> poll_key(const platform::Screen& screen) override;
  platform::Key read_key(const platform::Screen& screen) override;
  bool wait_for_key(const platform::Screen& screen, double timeout_s) override;
  platform::ClockReading clock() override { return page_.local_clock(); }
  std::uint8_t read_lock_byte() override { return locks_; }
  // The browser cannot set the keyboard's locks: the byte is kept until the next key
  // tells the real lock state again.
  void write_lock_byte(std::uint8_t value) override { locks_ = value; }

  void track_started() override {
    slot_ms_ = page_.now_ms();
    catch_up_frame_due_ = false;
  }
  bool shows_catch_up_cycle() override;
  void tracking_cycle_done(const platform::Screen& screen, platform::CyclePace pace) override;
  void idle(const platform::Screen& screen) override;
  void program_ended(const platform::Screen& screen) override;

 private:
  struct Shown {
    const platform::Screen* screen = nullptr;
    std::uint64_t generation = 0;
    bool cursor = false;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  // The frame the screen gives now; a new screen restarts the blink, cursor lit.
  Shown watch(const platform::Screen& screen, double now_ms);
  void present_if_due(const platform::Screen& screen);
  void present(const platform::Screen& screen, double now_ms);
  // Sleeps until `until_ms`, then presents what is due.
  void sleep_until(const platform::Screen& screen, double until_ms);

  Page& page_;
  platform::TypeAheadBuffer buffer_;
  std::uint8_t locks_ = 0;

  std::optional<Shown> shown_;
  double last_present_ms_ = 0;
  double blink_epoch_ms_ = 0;
  double slot_ms_ = 0;  // the earliest time of the next tracking frame
  unsigned catch_up_cycles_ = 0;
  bool catch_up_frame_due_ = false;  // this catch-up cycle ends with a frame
};

}  // namespace web
