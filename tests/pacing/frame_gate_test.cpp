// Which frames go out: only new content, never sooner than 1/60 s after the last frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "hosts/pacing/frame_pacing.h"
#include "platform/screen.h"

namespace pacing {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

const TimePoint kStart = TimePoint{} + std::chrono::hours(1);

class FrameGateTest : public testing::Test {
 protected:
  platform::Screen first_;
  platform::Screen second_;
  FrameContent shown_{&first_, 7, true};
  FrameGate gate_;
};

TEST_F(FrameGateTest, TheFirstFrameIsDueAtOnce) {
  EXPECT_TRUE(gate_.due(shown_, kStart));
  EXPECT_TRUE(gate_.due(shown_, TimePoint{}));
}

TEST_F(FrameGateTest, TheSameContentIsNeverPresentedTwice) {
  gate_.presented(shown_, kStart);
  EXPECT_FALSE(gate_.changed(shown_));
  EXPECT_FALSE(gate_.next_frame(shown_));
  for (const milliseconds later : {milliseconds(0), milliseconds(17), milliseconds(3'600'000)}) {
    EXPECT_FALSE(gate_.due(shown_, kStart + later)) << later.count() << " ms";
  }
}

TEST_F(FrameGateTest, AChangeWaitsOutTheFrameInterval) {
  enum class Change { kGeneration, kScreen, kCursor, kWindow };
  for (const Change change :
       {Change::kGeneration, Change::kScreen, Change::kCursor, Change::kWindow}) {
    FrameGate gate;
    gate.presented(shown_, kStart);
    FrameContent next = shown_;
    switch (change) {
      case Change::kGeneration:
        ++next.generation;
        break;
      case Change::kScreen:
        next.screen = &second_;
        break;
      case Change::kCursor:
        next.cursor = false;
        break;
      case Change::kWindow:
        gate.mark_window_dirty();
        break;
    }
    const int which = static_cast<int>(change);
    EXPECT_TRUE(gate.changed(next)) << which;
    EXPECT_EQ(gate.next_frame(next), kStart + kFrameInterval) << which;
    EXPECT_FALSE(gate.due(next, kStart + kFrameInterval - microseconds(1))) << which;
    EXPECT_TRUE(gate.due(next, kStart + kFrameInterval)) << which;
    gate.presented(next, kStart + kFrameInterval);
    EXPECT_FALSE(gate.changed(next)) << which;  // a dirty window is clean once presented
  }
}

// The host's poll loop with a blinking cursor, polled every millisecond for 12 s while the
// screen changes at every poll for the first second: frames never repeat their content,
// never come closer than 1/60 s, and the latest content is never held back longer.
TEST_F(FrameGateTest, APollLoopPresentsEachChangeOnceAtMostSixtyTimesASecond) {
  CursorBlink blink(kStart);
  std::uint64_t generation = 1;
  std::vector<TimePoint> presents;
  std::vector<FrameContent> contents;
  TimePoint up_to_date_at = kStart;
  for (milliseconds t{0}; t <= milliseconds(12'000); t += milliseconds(1)) {
    const TimePoint now = kStart + t;
    if (t < milliseconds(1'000)) ++generation;
    blink.watch(&first_, generation, now);
    const FrameContent content{&first_, generation, blink.lit(now)};
    if (!gate_.changed(content)) {
      up_to_date_at = now;
      continue;
    }
    EXPECT_LE(now - up_to_date_at, kFrameInterval + milliseconds(1)) << t.count() << " ms";
    if (!gate_.due(content, now)) continue;
    if (!presents.empty()) {
      EXPECT_GE(now - presents.back(), kFrameInterval) << t.count() << " ms";
      EXPECT_NE(content, contents.back()) << t.count() << " ms";
    }
    gate_.presented(content, now);
    presents.push_back(now);
    contents.push_back(content);
    up_to_date_at = now;
  }
  // Every 17th poll while the screen changes; its last change one poll later; then one
  // frame per blink phase, 43 flips and the switch to steady, 10 s after that change.
  const auto in_first_second = std::count_if(presents.begin(), presents.end(), [](TimePoint p) {
    return p < kStart + milliseconds(1'000);
  });
  EXPECT_EQ(in_first_second, 59);
  EXPECT_EQ(presents.size(), 59u + 1 + 44);
  EXPECT_EQ(presents.back(), kStart + milliseconds(999) + kBlinkTime);
}

}  // namespace
}  // namespace pacing
