// The cursor's blink, the frame rate limit, the tracking frames' grid and the sleeps.
#include "hosts/pacing/frame_pacing.h"

#include <algorithm>

namespace pacing {

void CursorBlink::watch(const platform::Screen* screen, std::uint64_t generation, TimePoint now) {
  // The same screen object can come back with new contents, so the pointer alone does not settle
  // it. A call with neither changed leaves the blink's phase as it was, so repeated calls do not
  // hold the cursor lit.
  if (screen == screen_ && generation == generation_) return;
  screen_ = screen;
  generation_ = generation;
  epoch_ = now;
}

bool CursorBlink::lit(TimePoint now) const {
  const HostClock::duration since = now - epoch_;
  // Even half periods are lit, odd ones dark: lit before 229 ms, dark from 229 ms, lit again from
  // 458 ms.
  return since >= kBlinkTime || (since / kBlinkHalfPeriod) % 2 == 0;
}

std::optional<TimePoint> CursorBlink::next_change(TimePoint now) const {
  const TimePoint steady = epoch_ + kBlinkTime;
  if (now >= steady) return std::nullopt;
  const auto phases = (now - epoch_) / kBlinkHalfPeriod;
  // The end of the blinking can cut a phase short: the one begun at 43 * 229 = 9847 ms is dark and
  // would last until 10076 ms, but the cursor turns steadily lit at 10000 ms.
  return std::min(epoch_ + (phases + 1) * kBlinkHalfPeriod, steady);
}

bool FrameGate::changed(const FrameContent& content) const {
  return !shown_ || window_dirty_ || content != *shown_;
}

bool FrameGate::due(const FrameContent& content, TimePoint now) const {
  if (!changed(content)) return false;
  return !shown_ || now - last_present_ >= kFrameInterval;
}

std::optional<TimePoint> FrameGate::next_frame(const FrameContent& content) const {
  if (!changed(content)) return std::nullopt;
  return last_present_ + kFrameInterval;
}

void FrameGate::presented(const FrameContent& content, TimePoint now) {
  shown_ = content;
  last_present_ = now;
  window_dirty_ = false;
}

TimePoint FrameGrid::next_quick_slot(TimePoint now) {
  // With the slot at 0, a call at 5 ms gives 16.667 ms, keeping the grid; a call at 40 ms gives 40
  // ms, and later slots count from there.
  slot_ = std::max(slot_ + kFrameInterval, now);
  return slot_;
}

bool FrameGrid::catch_up_due(TimePoint now, std::int64_t cycles_left) {
  if (now < slot_) return false;
  if (since_frame_) {
    const auto [since, cycles_left_then] = *since_frame_;
    const auto cycles_run = static_cast<double>(cycles_left_then - cycles_left);
    if (cycles_run > 0) {
      const double us_per_cycle = static_cast<double>((now - since).count()) / cycles_run;
      const double us_left = us_per_cycle * static_cast<double>(cycles_left);
      // With 5000 cycles left at the last frame and 1000 left 20 ms later, a cycle took 5 us, so
      // the rest needs 5 ms, less than a frame's time, and no frame is shown. Refusing leaves
      // slot_ and since_frame_ alone, so the next call measures the pace over a longer stretch.
      if (us_left < static_cast<double>(kFrameInterval.count())) return false;
    }
  }
  slot_ = now + kFrameInterval;
  since_frame_ = {now, cycles_left};
  return true;
}

void FrameGrid::catch_up_presented(TimePoint started, TimePoint done) {
  const auto cost = done - started;
  const auto shared =
      std::chrono::duration_cast<HostClock::duration>(cost * (1 + kCatchUpWorkPerFrame));
  // The gap runs from the frame's start, so it includes the cost of presenting. A 1 ms frame gives
  // 10 ms, raised to 16.667 ms; 3 ms gives 30 ms; 8 ms gives 80 ms, cut to 50 ms. After a 60 ms
  // frame that gap is already over, and the 2 ms after its end decide.
  const auto gap = std::clamp<HostClock::duration>(shared, kFrameInterval, kLongestCatchUpFrameGap);
  slot_ = std::max(started + gap, done + kLeastCatchUpBetweenFrames);
  if (since_frame_) since_frame_->first = done;  // the pace is the cycles', not the frame's
}

TimePoint wake_time(TimePoint now, std::optional<TimePoint> until,
                    std::optional<TimePoint> next_frame, std::optional<TimePoint> next_blink) {
  TimePoint wake = std::min(until.value_or(now + kLongestSleep), now + kLongestSleep);
  if (next_frame) wake = std::min(wake, *next_frame);
  if (next_blink) wake = std::min(wake, *next_blink);
  return wake;
}

int sleep_timeout_ms(TimePoint now, TimePoint wake) {
  // A wait of 1200 us becomes 2 ms; a wake time already past gives zero or less, which becomes 1
  // ms.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
  return static_cast<int>(std::max<long long>(ms, 1));
}

}  // namespace pacing
