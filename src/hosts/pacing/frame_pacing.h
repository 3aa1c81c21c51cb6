// When a host that shows frames (the window, the page) presents one, blinks the cursor and
// wakes from a sleep, and which catch-up cycles end with a frame. Each decision takes the
// time points it needs, in whole microseconds of the host's own steady clock: the rules hold
// no clock and know no window, and each host brings its clock and its way to present.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform {
class Screen;
}

namespace pacing {

// A host's steady clock, counted in whole microseconds from the host's own epoch; the host
// reads it (HostClock has no now()).
struct HostClock {
  using rep = std::int64_t;
  using period = std::micro;
  using duration = std::chrono::microseconds;
  using time_point = std::chrono::time_point<HostClock>;
  static constexpr bool is_steady = true;
};
using TimePoint = HostClock::time_point;

// The tracking display: at most one frame per 1/60 s, Quick mode one cycle per frame.
constexpr int kFramesPerSecond = 60;
constexpr std::chrono::microseconds kFrameInterval{(1'000'000 + kFramesPerSecond / 2) /
                                                   kFramesPerSecond};
// During a catch-up, time spent catching up per unit of time spent presenting: frames come
// less often where presenting is slow (a large or full-screen window), so that the catch-up
// keeps nine tenths of the time.
constexpr int kCatchUpWorkPerFrame = 9;
// Catch-up frames come at least 20 a second, so that the track is still seen to move where
// presenting is slow (the page's frame and its browser's turn take several milliseconds);
// however slow presenting is, the catch-up runs this long between two.
constexpr std::chrono::milliseconds kLongestCatchUpFrameGap{50};
constexpr std::chrono::milliseconds kLeastCatchUpBetweenFrames{2};
// The PC's cursor is lit and dark in turn for 16 frames of its 70 Hz display each; it blinks
// for kBlinkTime after a key or a change, then stays lit, so a prompt left alone needs no
// frames at all.
constexpr std::chrono::milliseconds kBlinkHalfPeriod{229};
constexpr std::chrono::milliseconds kBlinkTime{10'000};
constexpr std::chrono::milliseconds kLongestSleep{1000};
// A catch-up cycle takes a tenth to a third of a microsecond, and a clock reading may cost as
// much: the window reads its clock every 64th cycle only (an unshown run, see
// platform::Host::catch_up_unshown_run), which delays a frame by a few microseconds.
constexpr int kCatchUpCyclesPerClockRead = 64;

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
  void start(TimePoint now) {
    slot_ = now;
    since_frame_.reset();
  }
  // Quick mode, after showing a cycle at `now`: when the next cycle may start. The slots
  // keep a steady 60 a second; after a slow frame the grid starts again from now rather
  // than rushing frames out to make up for it.
  TimePoint next_quick_slot(TimePoint now);
  // A catch-up of `cycles` starts at `now`: its first frame comes a frame's time later, when
  // its pace is known, so that one ending sooner shows only the frame after it.
  void start_catch_up(TimePoint now, std::int64_t cycles) {
    slot_ = now + kFrameInterval;
    since_frame_ = {now, cycles};
  }
  // The catch-up, at a cycle the host is asked about, `cycles_left` cycles before its end:
  // whether this one shows a frame (and takes in events). At most one does per
  // kFrameInterval, and none once the end, at the pace since the last frame, is less than
  // that away: the rate limit would only hold back the end's own frame.
  bool catch_up_due(TimePoint now, std::int64_t cycles_left);
  // A catch-up frame took from `started` to `done`: the next comes kFrameInterval after
  // it, or later so that presenting takes a tenth of the time, but within
  // kLongestCatchUpFrameGap; and never sooner than kLeastCatchUpBetweenFrames after `done`.
  void catch_up_presented(TimePoint started, TimePoint done);

 private:
  TimePoint slot_{};  // the earliest time of the next tracking frame
  // The catch-up's pace: the cycles left when its last frame had gone out (or it started),
  // and when that was.
  std::optional<std::pair<TimePoint, std::int64_t>> since_frame_;
};

// When a sleep on the events ends: at `until` (none: after kLongestSleep, and never later),
// or sooner for a frame held back by the rate limit or the cursor's next blink.
TimePoint wake_time(TimePoint now, std::optional<TimePoint> until,
                    std::optional<TimePoint> next_frame, std::optional<TimePoint> next_blink);

// The event wait's timeout for waking at `wake`: whole milliseconds rounded up and at least
// one, so that a wake-up never comes before its deadline and spins.
int sleep_timeout_ms(TimePoint now, TimePoint wake);

}  // namespace pacing
