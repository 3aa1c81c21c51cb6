// The cursor's blink: its phases, the switch to steady after the blink time, and what
// restarts it.
#include <gtest/gtest.h>

#include <chrono>

#include "hosts/pacing/frame_pacing.h"
#include "platform/screen.h"

namespace pacing {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

const TimePoint kEpoch = TimePoint{} + std::chrono::hours(1);

// Phases are 229 ms long and the even ones are lit. 9847 is 43 * 229, so phase 43 is dark; it
// would run to 10076, but the cursor turns steady at 10000.
TEST(CursorBlink, AlternatesEveryHalfPeriodThenStaysLit) {
  struct Case {
    milliseconds since;
    bool lit;
    std::optional<milliseconds> next_change;  // from the epoch
  };
  const CursorBlink blink(kEpoch);
  for (const Case c : {
           Case{milliseconds(0), true, milliseconds(229)},
           Case{milliseconds(228), true, milliseconds(229)},
           Case{milliseconds(229), false, milliseconds(458)},
           Case{milliseconds(457), false, milliseconds(458)},
           Case{milliseconds(458), true, milliseconds(687)},
           Case{milliseconds(9'847), false, milliseconds(10'000)},  // the last phase is cut short
           Case{milliseconds(9'999), false, milliseconds(10'000)},
           Case{milliseconds(10'000), true, std::nullopt},
           Case{milliseconds(10'229), true, std::nullopt},
           Case{milliseconds(3'600'000), true, std::nullopt},
       }) {
    const TimePoint now = kEpoch + c.since;
    EXPECT_EQ(blink.lit(now), c.lit) << c.since.count() << " ms";
    const auto next = blink.next_change(now);
    ASSERT_EQ(next.has_value(), c.next_change.has_value()) << c.since.count() << " ms";
    if (next) {
      EXPECT_EQ(*next, kEpoch + *c.next_change) << c.since.count() << " ms";
    }
  }
}

// A sleep that ends at next_change() must neither miss a phase nor wake for nothing.
TEST(CursorBlink, NextChangeIsExactlyWhereThePhaseFlips) {
  const CursorBlink blink(kEpoch);
  for (milliseconds t{0}; t <= milliseconds(11'000); t += milliseconds(1)) {
    const TimePoint now = kEpoch + t;
    const auto next = blink.next_change(now);
    if (!next) {
      // No next change is a promise that the cursor stays lit, so it is also checked a day later.
      EXPECT_TRUE(blink.lit(now)) << t.count() << " ms";
      EXPECT_TRUE(blink.lit(now + std::chrono::hours(24)));
      continue;
    }
    ASSERT_GT(*next, now) << t.count() << " ms";
    EXPECT_EQ(blink.lit(*next - microseconds(1)), blink.lit(now)) << t.count() << " ms";
    // This holds for the switch to steady too, because 10000 ms falls in a dark phase. If the
    // blink time ended in a lit one, that change would be a wake-up with nothing to show.
    EXPECT_NE(blink.lit(*next), blink.lit(now)) << t.count() << " ms";
  }
}

TEST(CursorBlink, AKeyOrANewScreenRestartsItLit) {
  platform::Screen first;
  platform::Screen second;
  enum class Event { kSameScreen, kNewGeneration, kOtherScreen, kKey };
  struct Case {
    Event event;
    bool restarts;
  };
  for (const Case c : {Case{Event::kSameScreen, false}, Case{Event::kNewGeneration, true},
                       Case{Event::kOtherScreen, true}, Case{Event::kKey, true}}) {
    CursorBlink blink(kEpoch);
    // Gives the later watch calls a screen and generation to be compared with.
    blink.watch(&first, 1, kEpoch);
    const TimePoint steady = kEpoch + milliseconds(11'000);
    // The blink must already have run out, or a restart could not be told from blinking that
    // simply went on.
    ASSERT_FALSE(blink.next_change(steady));
    switch (c.event) {
      case Event::kSameScreen:
        blink.watch(&first, 1, steady);
        break;
      case Event::kNewGeneration:
        blink.watch(&first, 2, steady);
        break;
      case Event::kOtherScreen:
        blink.watch(&second, 1, steady);
        break;
      case Event::kKey:
        blink.restart(steady);
        break;
    }
    const int event = static_cast<int>(c.event);
    // Lit either way: a steady cursor stays lit and a restarted one begins with a lit phase. The
    // difference shows only 229 ms later, when the restarted one goes dark.
    EXPECT_TRUE(blink.lit(steady)) << event;
    EXPECT_EQ(blink.lit(steady + milliseconds(229)), !c.restarts) << event;
    EXPECT_EQ(blink.next_change(steady).has_value(), c.restarts) << event;
    // A restart brings a full new blink time, so after another 10000 ms both kinds are steady
    // again.
    EXPECT_TRUE(blink.lit(steady + milliseconds(10'000)));
  }
}

}  // namespace
}  // namespace pacing
