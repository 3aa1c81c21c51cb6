// The browser host's pacing on a virtual page clock: waits sleep instead of spinning, the
// tracking frames keep to 60 a second, and the lock byte follows the page's key events.
#include "hosts/web/page_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "fake_page.h"
#include "platform/screen.h"

namespace web_test {
namespace {

using platform::CyclePace;

const double kFrameIntervalMs =
    std::chrono::duration<double, std::milli>(pacing::kFrameInterval).count();

struct Rig {
  FakePage page;
  web::PageHost host{page};
  platform::Screen screen;

  Rig() { page.attach(host); }

  web::KeyAction press(const char* key, bool caps = false, bool repeat = false) {
    web::KeyEvent event;
    event.key = key;
    event.caps_lock = caps;
    event.repeat = repeat;
    return host.key_down(event);
  }
};

// A short wait, which gives the browser its turn: what is due is shown first.
void take_turn(Rig& rig) {
  EXPECT_FALSE(rig.host.wait_for_key(rig.screen, 0.001));
}

// The shortest gap between two frames, in ms.
double shortest_gap(const std::vector<double>& times) {
  double gap = 1e9;
  for (std::size_t i = 1; i < times.size(); ++i) gap = std::min(gap, times[i] - times[i - 1]);
  return gap;
}

TEST(PageHost, AWaitForAKeySleepsUntilTheKeyComes) {
  Rig rig;
  rig.page.type_at(1500.0, "y");
  EXPECT_EQ(rig.host.read_key(rig.screen), platform::char_key('y'));
  EXPECT_EQ(rig.page.now_ms(), 1500.0);  // the key ends the sleep it comes in
  // Half a second in sleeps of a frame's time or more: no spinning.
  EXPECT_LE(rig.page.sleeps_ms.size(), 31u);
  for (const double ms : rig.page.sleeps_ms) EXPECT_GE(ms, kFrameIntervalMs - 1e-9);
}

TEST(PageHost, KeysTypedFirstComeBeforeThePagesInOrder) {
  Rig rig;
  std::vector<platform::Key> first;
  for (int i = 0; i < 20; ++i) first.push_back(platform::char_key(static_cast<char>('a' + i)));
  rig.host.type_first(first, "ISS (ZARYA): elements 1.3 days old");
  std::string taken(1, static_cast<char>(rig.host.read_key(rig.screen).ascii));
  rig.press("!");  // typed while the buffer is still full of answers
  while (const auto key = rig.host.poll_key(rig.screen)) taken += static_cast<char>(key->ascii);
  EXPECT_EQ(taken, "abcdefghijklmnopqrst!");
  take_turn(rig);
  ASSERT_FALSE(rig.page.statuses.empty());
  EXPECT_EQ(rig.page.statuses.front().text.rfind("ISS (ZARYA): elements 1.3 days old - ", 0), 0u);
}

TEST(PageHost, ATimedWaitEndsAtItsTimeOutOrAtTheKeyLeavingItWaiting) {
  Rig rig;
  EXPECT_FALSE(rig.host.wait_for_key(rig.screen, 2.0));
  EXPECT_NEAR(rig.page.now_ms(), 3000.0, kFrameIntervalMs);
  rig.page.type_at(3500.0, "k");
  EXPECT_TRUE(rig.host.wait_for_key(rig.screen, 15.0));
  EXPECT_EQ(rig.page.now_ms(), 3500.0);
  EXPECT_EQ(rig.host.poll_key(rig.screen), platform::char_key('k'));  // left for the program
  EXPECT_EQ(rig.host.poll_key(rig.screen), std::nullopt);
}

TEST(PageHost, QuickModeShowsEveryCycleAtMostSixtyASecond) {
  Rig rig;
  rig.host.track_started();
  constexpr int kCycles = 120;
  for (int i = 0; i < kCycles; ++i) {
    rig.page.work(1.0);
    rig.screen.put_char('x');
    rig.host.tracking_cycle_done(rig.screen, CyclePace::quick);
  }
  EXPECT_EQ(rig.page.frame_times_ms.size(), static_cast<std::size_t>(kCycles));
  EXPECT_GE(shortest_gap(rig.page.frame_times_ms), kFrameIntervalMs - 1e-9);
  EXPECT_LT(rig.page.now_ms() - 1000.0, (kCycles + 1) * kFrameIntervalMs);
}

constexpr double kCycleMs = 0.0002;  // a catch-up cycle in the browser

// `cycles` of a catch-up of `total`, asked and told as the tracking loop does: an unshown
// answer holds for a run of cycles, told at once.
void run_catch_up(Rig& rig, int cycles, int total) {
  rig.host.track_started();
  rig.host.catch_up_started(total);
  for (int i = 0; i < cycles;) {
    rig.page.work(kCycleMs);
    rig.screen.put_char('x');
    const std::size_t frames_before = rig.page.frame_times_ms.size();
    if (rig.host.catch_up_sight() == platform::CatchUpSight::shown) {
      rig.host.tracking_cycle_done(rig.screen, CyclePace::catch_up);
      ASSERT_EQ(rig.page.frame_times_ms.size(), frames_before + 1) << i;
      ++i;
      continue;
    }
    const int run = rig.host.catch_up_unshown_run();
    ASSERT_GE(run, 1);
    rig.page.work(kCycleMs * (run - 1));
    rig.host.catch_up_cycles_done(rig.screen, run);
    ASSERT_EQ(rig.page.frame_times_ms.size(), frames_before) << i;
    i += run;
  }
}

TEST(PageHost, TheCatchUpShowsAFrameAndGivesTheBrowserATurnOncePerSixtiethOfASecond) {
  Rig rig;
  constexpr int kCycles = 1'000'000;              // 200 ms of catch-up
  run_catch_up(rig, kCycles, kCycles + 100'000);  // the catch-up ends 20 ms later
  if (testing::Test::HasFatalFailure()) return;
  const std::size_t frames = rig.page.frame_times_ms.size();
  EXPECT_GE(frames, 11u);
  EXPECT_LE(frames, 13u);
  EXPECT_GE(shortest_gap(rig.page.frame_times_ms), kFrameIntervalMs - 1e-9);
  EXPECT_EQ(rig.page.sleeps_ms.size(), frames);
  for (const double ms : rig.page.sleeps_ms) EXPECT_EQ(ms, 0.0);  // a turn, not a timer
  // The clock is looked at now and then, not at every cycle.
  EXPECT_LT(rig.page.clock_reads, kCycles / 512);
}

// The catch-up's own count tells its end: no frame comes within a frame's time of it, which
// would hold back the end's own frame, and the status tells of the catch-up at once.
TEST(PageHost, NoCatchUpFrameComesSoNearTheEndThatItHoldsBackTheEnds) {
  for (const int cycles : {200'000, 250'000, 300'000, 350'000}) {  // 40 to 70 ms
    Rig rig;
    run_catch_up(rig, cycles, cycles);
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_FALSE(rig.page.frame_times_ms.empty()) << cycles;
    EXPECT_GE(rig.page.now_ms() - rig.page.frame_times_ms.back(), kFrameIntervalMs - 1e-9)
        << cycles;
    ASSERT_FALSE(rig.page.statuses.empty()) << cycles;
    EXPECT_EQ(rig.page.statuses.front().text.rfind("Catching up: 0 of ", 0), 0u) << cycles;
  }
}

// A change the rate limit held back is shown as soon as a frame's time has passed since the
// last frame, not a whole frame's sleep after the wait began.
TEST(PageHost, AFrameHeldBackByTheRateLimitGoesOutAsSoonAsItMay) {
  Rig rig;
  take_turn(rig);
  ASSERT_EQ(rig.page.frame_times_ms.size(), 1u);
  rig.page.work(10.0);
  rig.screen.put_char('x');
  EXPECT_FALSE(rig.host.wait_for_key(rig.screen, 1.0));
  ASSERT_GE(rig.page.frame_times_ms.size(), 2u);
  EXPECT_NEAR(rig.page.frame_times_ms[1] - rig.page.frame_times_ms[0], kFrameIntervalMs, 1e-3);
}

// A Slow-mode wait sleeps no longer than a frame's time, however far off the step, and not
// at all past the step, nor once a key is waiting.
TEST(PageHost, ASlowModeWaitSleepsAFrameAtMostAndNotPastTheStep) {
  Rig rig;
  rig.host.slow_wait(rig.screen, 30.0);
  ASSERT_EQ(rig.page.sleeps_ms.size(), 1u);
  EXPECT_NEAR(rig.page.sleeps_ms[0], kFrameIntervalMs, 1e-3);
  rig.host.slow_wait(rig.screen, 0.004);
  ASSERT_EQ(rig.page.sleeps_ms.size(), 2u);
  EXPECT_NEAR(rig.page.sleeps_ms[1], 4.0, 1e-3);
  rig.press("s");
  rig.host.slow_wait(rig.screen, 30.0);  // a key is waiting: no sleep
  EXPECT_EQ(rig.page.sleeps_ms.size(), 2u);
}

// The status line under the screen: the phase at once (and to the page, for its key bar),
// then Slow mode's countdown as the core's wait polls drive it, a new text each second and
// no more.
TEST(PageHost, TheStatusLineCountsDownASlowModeWait) {
  Rig rig;
  rig.host.phase_changed(platform::ProgramPhase::dialogue);
  ASSERT_EQ(rig.page.statuses.size(), 1u);
  EXPECT_EQ(rig.page.statuses[0].text, "Setting up the mission");
  rig.host.phase_changed(platform::ProgramPhase::tracking);
  rig.host.track_started();
  const double start_ms = rig.page.now_ms();
  // Each text goes out before the sleep that follows it.
  while (rig.page.now_ms() < start_ms + 3000.0 + kFrameIntervalMs) {
    rig.host.slow_wait(rig.screen, 59.8 - (rig.page.now_ms() - start_ms) / 1000.0);
  }
  std::vector<std::string> texts;
  for (std::size_t i = 1; i < rig.page.statuses.size(); ++i) {
    texts.push_back(rig.page.statuses[i].text);
    EXPECT_GE(rig.page.statuses[i].at_ms - rig.page.statuses[i - 1].at_ms, 250.0 - 1e-9);
  }
  EXPECT_EQ(rig.page.phases,
            (std::vector<platform::ProgramPhase>{platform::ProgramPhase::dialogue,
                                                 platform::ProgramPhase::tracking}));
  EXPECT_EQ(texts,
            (std::vector<std::string>{
                "Slow: next step in 60 s \u00b7 F N P", "Slow: next step in 59 s \u00b7 F N P",
                "Slow: next step in 58 s \u00b7 F N P", "Slow: next step in 57 s \u00b7 F N P"}));
}

// The track an object's answers start lists T, which shows its real track; a rerun's does not.
TEST(PageHost, TheStatusLineListsTForTheTrackAnObjectStarted) {
  Rig rig;
  rig.host.type_first({}, "ISS (ZARYA): elements 1.3 days old");
  std::vector<std::string> tracking;
  for (int track = 0; track < 2; ++track) {
    rig.host.phase_changed(platform::ProgramPhase::dialogue);
    rig.host.phase_changed(platform::ProgramPhase::tracking);
    rig.host.track_started();
    rig.page.work(500.0);  // past the phase's text
    rig.host.slow_wait(rig.screen, 30.0);
    tracking.push_back(rig.page.statuses.back().text);
  }
  EXPECT_EQ(tracking,
            (std::vector<std::string>{
                "ISS (ZARYA): elements 1.3 days old - Slow: next step in 30 s \u00b7 F N P T",
                "ISS (ZARYA): elements 1.3 days old - Slow: next step in 30 s \u00b7 F N P"}));
}

// The passes page over a Slow-mode track: the page hears of it at once, for its key bar
// and status line, and of the track again once it is back, whose countdown the line shows
// at its first wait.
TEST(PageHost, ThePassesPageIsToldAtOnceAndSoIsTheTrackAfterIt) {
  using platform::ProgramPhase;
  Rig rig;
  rig.host.phase_changed(ProgramPhase::tracking);
  rig.host.track_started();
  rig.host.slow_wait(rig.screen, 30.0);
  rig.host.phase_changed(ProgramPhase::passes);
  ASSERT_FALSE(rig.page.statuses.empty());
  EXPECT_EQ(rig.page.statuses.back().text, "Passes page");
  rig.host.phase_changed(ProgramPhase::tracking);
  rig.host.slow_wait(rig.screen, 20.0);
  EXPECT_EQ(rig.page.statuses.back().text, "Slow: next step in 20 s \u00b7 F N P");
  EXPECT_EQ(rig.page.phases,
            (std::vector<ProgramPhase>{ProgramPhase::tracking, ProgramPhase::passes,
                                       ProgramPhase::tracking}));
}

TEST(PageHost, AnUnchangedScreenIsShownOnce) {
  Rig rig;
  rig.screen.set_cursor_visible(false);
  for (int i = 0; i < 50; ++i) {
    rig.page.work(20.0);
    take_turn(rig);
  }
  EXPECT_EQ(rig.page.frame_times_ms.size(), 1u);
  rig.screen.put_char('a');
  rig.page.work(20.0);
  take_turn(rig);
  EXPECT_EQ(rig.page.frame_times_ms.size(), 2u);
}

// A poll shows nothing: the browser paints only in its turn, by when the program may have
// drawn more. The frame goes out just before that turn.
TEST(PageHost, APollShowsNothingTillTheBrowsersTurn) {
  Rig rig;
  rig.screen.put_char('a');
  rig.page.work(20.0);
  EXPECT_EQ(rig.host.poll_key(rig.screen), std::nullopt);
  rig.screen.put_char('b');
  EXPECT_EQ(rig.host.poll_key(rig.screen), std::nullopt);
  EXPECT_TRUE(rig.page.frame_times_ms.empty());
  take_turn(rig);
  ASSERT_EQ(rig.page.frame_times_ms.size(), 1u);
  EXPECT_EQ(rig.page.last_frame.rgb, platform::render(rig.screen, true).rgb);
  EXPECT_EQ(rig.page.frame_times_ms[0], 1020.0);  // before the sleep, not after it
  ASSERT_EQ(rig.page.sleeps_ms.size(), 1u);
}

TEST(PageHost, TheEndedProgramsFrameShowsNoCursor) {
  Rig rig;
  rig.screen.set_cursor_visible(true);
  take_turn(rig);
  const platform::RgbImage with_cursor = rig.page.last_frame;
  rig.host.program_ended(rig.screen);
  EXPECT_EQ(rig.page.last_frame.rgb, platform::render(rig.screen, false).rgb);
  EXPECT_NE(rig.page.last_frame.rgb, with_cursor.rgb);
}

TEST(PageHost, TheLockByteFollowsTheKeysAndKeepsWhatWasWrittenUntilTheNext) {
  Rig rig;
  EXPECT_EQ(rig.host.read_lock_byte(), 0);
  rig.press("a", /*caps=*/true);
  EXPECT_EQ(rig.host.read_lock_byte(), 0x40);
  EXPECT_EQ(rig.press("Insert", true), web::KeyAction::insert);
  EXPECT_EQ(rig.host.read_lock_byte(), 0xc0);
  rig.press("Insert", true, /*repeat=*/true);  // held down: toggles once
  EXPECT_EQ(rig.host.read_lock_byte(), 0xc0);
  rig.host.write_lock_byte(0x20);
  EXPECT_EQ(rig.host.read_lock_byte(), 0x20);
  rig.press("b", true);
  EXPECT_EQ(rig.host.read_lock_byte(), 0x40);
  // Keys the page keeps for the browser tell nothing.
  rig.press("F5", false);
  EXPECT_EQ(rig.host.read_lock_byte(), 0x40);
}

TEST(PageHost, TheTypeAheadBufferHoldsFifteenKeys) {
  Rig rig;
  for (int i = 0; i < 20; ++i) rig.press("z");
  int taken = 0;
  while (rig.host.poll_key(rig.screen)) ++taken;
  EXPECT_EQ(taken, static_cast<int>(platform::kTypeAheadKeys));
}

}  // namespace
}  // namespace web_test
