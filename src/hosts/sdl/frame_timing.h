// When the window host presents a frame, blinks the cursor and wakes from a sleep: each
// decision takes the time points it needs, so it holds no clock and no window of its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/cursor_blink.h"
#include "platform/frame_rate.h"

namespace platform {
class Screen;
}

namespace sdl {

using FrameClock = std::chrono::steady_clock;
using TimePoint = FrameClock::time_point;

constexpr std::chrono::microseconds kFrameInterval{(1'000'000 + platform::kFramesPerSecond / 2) /
                                                   platform::kFramesPerSecond};
// Catch-up frames come at least 40 a second, so that one held up by a busy machine still
// comes within 1/30 s; however slow presenting is, the catch-up runs this long between two.
constexpr std::chrono::milliseconds kLongestCatchUpFrameGap{25};
constexpr std::chrono::milliseconds kLeastCatchUpBetweenFrames{2};
constexpr std::chrono::milliseconds kBlinkHalfPeriod{platform::kCursorBlinkHalfPeriodMs};
constexpr std::chrono::milliseconds kBlinkTime{platform::kCursorBlinkTimeMs};
constexpr std::chrono::milliseconds kLongestSleep{1000};
// A catch-up cycle takes about a tenth of a microsecond, a clock reading a fifth of that:
// the catch-up reads the clock every 16th cycle only, which delays a frame by a microsecond
// or two.
constexpr int kCatchUpCyclesPerClockRead = 16;

// The cursor is lit from a key or a new screen on, then alternates every half period; after
// kBlinkTime it stays lit, so a prompt left alone needs no frames at all.
class CursorBlink {
 public:
  explicit CursorBlink(TimePoint now) : epoch_(now) {}

  void restart(TimePoint now) { epoch_ = now; }
  // Restarts the blink when `screen` is another screen, or a new generation of the last one.
  void watch(const platform::Screen* screen, std::uint64_t generation, TimePoint now);
  bool lit(TimePoint now) const;
  // When lit() next changes; none once it stays lit.
  std::optional<TimePoint> next_change(TimePoint now) const;

 private:
  TimePoint epoch_;
  const platform::Screen* screen_ = nullptr;
  std::uint64_t generation_ = 0;
};

// What a frame shows: the screen, as of one generation, with or without the cursor.
struct FrameContent {
  const platform::Screen* screen = nullptr;
  std::uint64_t generation = 0;
  bool cursor = false;

  friend bool operator==(const FrameContent&, const FrameContent&) = default;
};

// Holds back frames that would show nothing new, and any frame sooner than kFrameInterval
// after the last one.
class FrameGate {
 public:
  // A window exposed or resized needs its frame again.
  void mark_window_dirty() { window_dirty_ = true; }
  bool changed(const FrameContent& content) const;
  bool due(const FrameContent& content, TimePoint now) const;
  // The earliest time a changed frame may go out; none when nothing changed.
  std::optional<TimePoint> next_frame(const FrameContent& content) const;
  void presented(const FrameContent& content, TimePoint now);

 private:
  std::optional<FrameContent> shown_;
  TimePoint last_present_{};
  bool window_dirty_ = false;
};

// The tracking frames' grid of 1/60 s slots.
class FrameGrid {
 public:
  void start(TimePoint now) { slot_ = now; }
  // Quick mode, after showing a cycle at `now`: when the next cycle may start. The slots
  // keep a steady 60 a second; after a slow frame the grid starts again from now rather
  // than rushing frames out to make up for it.
  TimePoint next_quick_slot(TimePoint now);
  // The catch-up, at every cycle: whether this one shows a frame (and takes in events); at
  // most one does per kFrameInterval.
  bool catch_up_due(TimePoint now);
  // A catch-up frame took from `started` to `done`: the next comes kFrameInterval after
  // it, or later so that presenting takes a tenth of the time, but within
  // kLongestCatchUpFrameGap; and never sooner than kLeastCatchUpBetweenFrames after `done`.
  void catch_up_presented(TimePoint started, TimePoint done);

 private:
  TimePoint slot_{};  // the earliest time of the next tracking frame
};

// When a sleep on the events ends: at `until` (none: after kLongestSleep, and never later),
// or sooner for a frame held back by the rate limit or the cursor's next blink.
TimePoint wake_time(TimePoint now, std::optional<TimePoint> until,
                    std::optional<TimePoint> next_frame, std::optional<TimePoint> next_blink);

// The event wait's timeout for waking at `wake`: whole milliseconds rounded up and at least
// one, so that a wake-up never comes before its deadline and spins.
int sleep_timeout_ms(TimePoint now, TimePoint wake);

}  // namespace sdl
