// Tracks whose step and minute counts lie beyond 2^24, where a single no longer counts
// single minutes: each cycle still adds exactly one, and a catch-up there still ends.
#include <gtest/gtest.h>

#include <vector>

#include "control/tracking_loop.h"
#include "orbit/ground_track.h"
#include "support/scripted_host.h"

namespace control_test {
namespace {

constexpr double kSingleLimit = 16777216.0;  // 2^24

struct Stop {};

// Keeps every cycle's counts and stops the track after `cycles` cycles.
class CountsSeen : public control::TrackObserver {
 public:
  explicit CountsSeen(int cycles) : cycles_(cycles) {}
  void track_started() override {}
  void cycle_done(const mission::MissionState& s) override {
    steps.push_back(s.step_count);
    minutes.push_back(s.met_total_min);
    shown_minute.push_back(s.met_minute);
    catching_up.push_back(s.catching_up);
    if (static_cast<int>(steps.size()) == cycles_) throw Stop{};
  }
  std::vector<double> steps, minutes;
  std::vector<float> shown_minute;
  std::vector<bool> catching_up;

 private:
  int cycles_;
};

// A KSC launch with the default orbit, long past its ascent, in Quick mode.
mission::MissionState track_at(double step_count, double met_total_min) {
  mission::MissionState s;
  s.site_lat_deg = 28.45f;
  s.site_lon_deg = -80.7f;
  s.heading = "S";
  s.altitude_km = 296.32f;
  s.orbit_number = 1;
  s.display_type = "V";
  s.ascent_steps = 90;
  orbit::set_up_ground_track(s);
  orbit::start_ground_track(s);
  s.step_count = step_count;
  s.met_total_min = met_total_min;
  s.quick_mode = 1;
  return s;
}

CountsSeen run(mission::MissionState& s, int cycles) {
  test_support::ScriptedHost host;  // no keys
  platform::Screen screen;
  platform::Console console(screen, host);
  CountsSeen seen(cycles);
  EXPECT_THROW(control::run_track(s, console, &seen), Stop);
  return seen;
}

TEST(LongTrack, EveryCycleAddsOneMinutePastTwoToTheTwentyFour) {
  struct Case {
    double first_step, first_min;
  };
  const Case cases[] = {
      {kSingleLimit - 5, kSingleLimit - 5},   // a long Quick-mode run
      {kSingleLimit - 5, -kSingleLimit - 5},  // a launch far ahead counts up
      {13389.0 * 1440, 13389.0 * 1440 + 3},   // a catch-up of 36 years done
      {kSingleLimit * 1440 - 10, kSingleLimit * 1440 - 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first_step << " " << c.first_min);
    mission::MissionState s = track_at(c.first_step, c.first_min);
    const CountsSeen seen = run(s, 12);
    for (std::size_t i = 0; i < seen.steps.size(); ++i) {
      const double n = static_cast<double>(i) + 1;
      EXPECT_EQ(seen.steps[i], c.first_step + n) << "cycle " << n;
      EXPECT_EQ(seen.minutes[i], c.first_min + n) << "cycle " << n;
      if (i > 0) {
        // The panel's minute is that of the cycle's start: one more than the cycle before,
        // or one less for a time still to come.
        const float step = c.first_min < 0 ? -1.0f : 1.0f;
        const float expected = seen.shown_minute[i - 1] + step;
        EXPECT_EQ(seen.shown_minute[i], expected < 0 ? 59 : expected > 59 ? 0 : expected);
      }
    }
  }
}

TEST(LongTrack, CatchUpBeyondTwoToTheTwentyFourEndsOnItsMinute) {
  mission::MissionState s = track_at(kSingleLimit - 3, kSingleLimit - 3);
  s.catching_up = true;
  s.catch_up_target_min = kSingleLimit + 2;
  const CountsSeen seen = run(s, 5);  // then Slow mode, which this clock never lets step
  ASSERT_EQ(seen.steps.size(), 5u);
  EXPECT_TRUE(seen.catching_up[3]);
  EXPECT_EQ(seen.steps[3], kSingleLimit + 1);
  EXPECT_FALSE(seen.catching_up[4]);  // ended in the cycle that reached the target
  EXPECT_EQ(seen.steps[4], kSingleLimit + 2 + 8);
  EXPECT_EQ(seen.minutes[4], kSingleLimit + 2 + 8);
}

}  // namespace
}  // namespace control_test
