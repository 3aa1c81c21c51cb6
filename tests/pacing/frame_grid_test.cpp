// The tracking frames: Quick mode's steady grid of 1/60 s slots, and the catch-up's gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "hosts/pacing/frame_pacing.h"

namespace pacing {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Duration = HostClock::duration;

const TimePoint kStart = TimePoint{} + std::chrono::hours(1);
constexpr Duration kI = kFrameInterval;
constexpr std::int64_t kFarFromTheEnd = 1'000'000'000;

// Quick mode as the host runs it: a cycle takes its cost, shows its frame, then waits for
// the next slot. Returns when each following cycle starts, relative to the start.
std::vector<Duration> quick_cycle_starts(const std::vector<Duration>& costs) {
  FrameGrid grid;
  grid.start(kStart);
  TimePoint now = kStart;
  std::vector<Duration> starts;
  for (const Duration cost : costs) {
    now += cost;
    now = std::max(now, grid.next_quick_slot(now));
    starts.push_back(now - kStart);
  }
  return starts;
}

TEST(QuickModeGrid, KeepsASteadyGridAndRestartsItAfterASlowFrame) {
  const Duration fast = milliseconds(1);
  const Duration slow = milliseconds(100);
  const Duration late = milliseconds(20);
  struct Case {
    std::string name;
    std::vector<Duration> costs;
    std::vector<Duration> starts;
  };
  const Case cases[] = {
      {"steady", {fast, fast, fast, fast}, {kI, 2 * kI, 3 * kI, 4 * kI}},
      // A cycle that took most of its slot still starts the next on the grid.
      {"uneven", {microseconds(16'000), fast, microseconds(10)}, {kI, 2 * kI, 3 * kI}},
      // After a slow frame the next cycle starts at once, and the ones after it 1/60 s
      // apart: the slots it missed are not rushed out.
      {"slow frame",
       {fast, fast, slow, fast, fast, fast},
       {kI, 2 * kI, 2 * kI + slow, 3 * kI + slow, 4 * kI + slow, 5 * kI + slow}},
      {"slow run",
       {late, late, late, fast, fast},
       {late, 2 * late, 3 * late, 3 * late + kI, 3 * late + 2 * kI}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quick_cycle_starts(c.costs), c.starts) << c.name;
  }
}

TEST(QuickModeGrid, RunsSixtyCyclesASecond) {
  const std::vector<Duration> starts =
      quick_cycle_starts(std::vector<Duration>(120, microseconds(500)));
  const auto in_first_second = std::count_if(
      starts.begin(), starts.end(), [](Duration d) { return d < std::chrono::seconds(1); });
  EXPECT_EQ(in_first_second + 1, 60);  // with the first cycle, at the start
}

// The catch-up runs its cycles unpaced; every `step` one asks whether to show a frame.
TEST(CatchUpGate, ShowsAFrameAtMostEveryFrameInterval) {
  struct Case {
    Duration step;
    int frames_in_a_second;
  };
  for (const Case c :
       {Case{microseconds(3), 59}, Case{milliseconds(1), 58}, Case{milliseconds(20), 49}}) {
    FrameGrid grid;
    grid.start_catch_up(kStart, kFarFromTheEnd);
    std::vector<TimePoint> frames;
    for (TimePoint now = kStart; now < kStart + std::chrono::seconds(1); now += c.step) {
      if (grid.catch_up_due(now, kFarFromTheEnd)) frames.push_back(now);
    }
    ASSERT_FALSE(frames.empty());
    // The first frame a frame's time after the start, when the pace is known.
    EXPECT_GE(frames.front(), kStart + kI) << c.step.count();
    EXPECT_LT(frames.front(), kStart + kI + c.step) << c.step.count();
    EXPECT_EQ(static_cast<int>(frames.size()), c.frames_in_a_second) << c.step.count();
    for (std::size_t i = 1; i < frames.size(); ++i) {
      EXPECT_GE(frames[i] - frames[i - 1], kI) << c.step.count();
      EXPECT_LT(frames[i] - frames[i - 1], std::max(kI + c.step, c.step + c.step))
          << c.step.count();
    }
  }
}

// Near its end the catch-up shows no more frames, so that the end's own frame is not held
// back by the rate limit; before that it keeps to its pace. Cycles of 1 us, asked about
// every 64th; the frames free (60 a second), or 20 ms each to present (20 a second), whose
// time is not the cycles' pace. The cases end at points spread between two frames.
TEST(CatchUpGate, ShowsNoFrameThatWouldHoldBackTheEnds) {
  struct Case {
    Duration cost;
    Duration gap;
    std::size_t least_frames;
  };
  for (const Case c :
       {Case{Duration{0}, kI, 4}, Case{milliseconds(20), kLongestCatchUpFrameGap, 2}}) {
    for (std::int64_t cycles = 100'000; cycles < 160'000; cycles += 2'000) {
      FrameGrid grid;
      grid.start_catch_up(kStart, cycles);
      std::vector<std::int64_t> cycles_left_at_frames;
      Duration presenting{0};
      for (std::int64_t done = 0; done < cycles; done += 64) {
        const TimePoint now = kStart + microseconds(done) + presenting;
        if (!grid.catch_up_due(now, cycles - done)) continue;
        cycles_left_at_frames.push_back(cycles - done);
        grid.catch_up_presented(now, now + c.cost);
        presenting += c.cost;
      }
      ASSERT_GE(cycles_left_at_frames.size(), c.least_frames) << cycles;
      // The cycles after the last frame take at least a frame's time...
      const microseconds after_last{cycles_left_at_frames.back()};
      EXPECT_GE(after_last, kI) << cycles;
      // ...and only the frame due last was left out.
      EXPECT_LT(after_last, c.gap - c.cost + kI + microseconds(64)) << cycles;
    }
  }
}

// Each frame takes `cost` to present: frames stay at 60 a second while that is cheap, then
// keep presenting to a tenth of the time, but no further apart than the longest gap, unless
// a frame itself takes longer, when the catch-up still gets its least time between frames.
TEST(CatchUpGate, KeepsPresentingToAShareOfTheTime) {
  struct Case {
    Duration cost;
    Duration gap;
  };
  for (const Case c :
       {Case{microseconds(500), kI}, Case{milliseconds(2), milliseconds(20)},
        Case{milliseconds(4), milliseconds(40)}, Case{milliseconds(6), kLongestCatchUpFrameGap},
        Case{milliseconds(20), kLongestCatchUpFrameGap},
        Case{milliseconds(60), milliseconds(62)}}) {
    FrameGrid grid;
    grid.start_catch_up(kStart, kFarFromTheEnd);
    std::vector<TimePoint> frames;
    for (TimePoint now = kStart; now < kStart + std::chrono::seconds(1); now += microseconds(10)) {
      if (!grid.catch_up_due(now, kFarFromTheEnd)) continue;
      frames.push_back(now);
      grid.catch_up_presented(now, now + c.cost);
      now += c.cost;
    }
    ASSERT_GT(frames.size(), 2u);
    for (std::size_t i = 1; i < frames.size(); ++i) {
      EXPECT_GE(frames[i] - frames[i - 1], c.gap) << c.cost.count();
      EXPECT_LE(frames[i] - frames[i - 1], c.gap + microseconds(10)) << c.cost.count();
    }
  }
}

}  // namespace
}  // namespace pacing
