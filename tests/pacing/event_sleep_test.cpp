// Sleeps on the events: they end at the first thing due, never later than the longest
// sleep, and their timeouts neither wake early nor spin.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "hosts/pacing/frame_pacing.h"
#include "platform/screen.h"

namespace pacing {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Duration = HostClock::duration;

const TimePoint kNow = TimePoint{} + std::chrono::hours(1);

TEST(WakeTime, IsTheFirstThingDueWithinTheLongestSleep) {
  struct Case {
    const char* name;
    std::optional<Duration> until, frame, blink;  // from now
    Duration wake;
  };
  const std::nullopt_t none = std::nullopt;
  const Case cases[] = {
      {"nothing due", none, none, none, kLongestSleep},
      {"a deadline", milliseconds(300), none, none, milliseconds(300)},
      {"a far deadline", std::chrono::hours(2), none, none, kLongestSleep},
      {"a held-back frame", milliseconds(300), milliseconds(5), milliseconds(100), milliseconds(5)},
      {"a blink", none, none, milliseconds(100), milliseconds(100)},
      {"a blink after the deadline", milliseconds(40), none, milliseconds(100), milliseconds(40)},
      {"a frame overdue", none, -milliseconds(30), milliseconds(100), -milliseconds(30)},
  };
  const auto at = [](std::optional<Duration> d) -> std::optional<TimePoint> {
    if (!d) return std::nullopt;
    return kNow + *d;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wake_time(kNow, at(c.until), at(c.frame), at(c.blink)), kNow + c.wake) << c.name;
  }
}

TEST(SleepTimeout, RoundsUpToWholeMillisecondsAndNeverSpins) {
  struct Case {
    Duration to_wake;
    int ms;
  };
  for (const Case c :
       {Case{-milliseconds(30), 1}, Case{microseconds(0), 1}, Case{microseconds(1), 1},
        Case{milliseconds(1), 1}, Case{milliseconds(1) + microseconds(1), 2},
        Case{kFrameInterval, 17}, Case{kBlinkHalfPeriod, 229}, Case{kLongestSleep, 1000}}) {
    const int ms = sleep_timeout_ms(kNow, kNow + c.to_wake);
    EXPECT_EQ(ms, c.ms) << c.to_wake.count() << " us";
    EXPECT_GE(milliseconds(ms), c.to_wake) << "woke early";
  }
}

// A prompt left alone, as the host's read loop runs it with no events: a frame per blink
// phase, each at its own wake-up, then nothing but the longest sleeps once it stays lit.
TEST(SleepTimeout, APromptLeftAloneWakesOnlyForTheBlink) {
  const platform::Screen screen;
  CursorBlink blink(kNow);
  FrameGate gate;
  TimePoint now = kNow;
  int frames = 0;
  int idle_wakes = 0;
  while (now < kNow + std::chrono::seconds(20)) {
    blink.watch(&screen, 1, now);
    const FrameContent content{&screen, 1, blink.lit(now)};
    if (gate.due(content, now)) {
      gate.presented(content, now);
      ++frames;
    } else {
      ++idle_wakes;
      EXPECT_GE(now, kNow + kBlinkTime) << "a wake-up with nothing to show";
    }
    const TimePoint wake =
        wake_time(now, std::nullopt, gate.next_frame(content), blink.next_change(now));
    now += milliseconds(sleep_timeout_ms(now, wake));
  }
  EXPECT_EQ(frames, 1 + 43 + 1);  // the first, 43 flips, the switch to steady
  EXPECT_EQ(idle_wakes, 9);       // one a second once steady, from 11 s on
}

}  // namespace
}  // namespace pacing
