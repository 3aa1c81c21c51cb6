/*
 * Checks the host that plays a key script to the program against a simulated clock and a count of
 * tracking cycles. Parsed events, or a source that yields them one by one, are released into the
 * type-ahead buffer as their gates open. Time moves only through keyboard calls: an empty poll
 * costs ten milliseconds, and a blocking read or timed wait jumps ahead. Cycle gates move only
 * when the program reports a finished cycle. When the script or the calendar runs out, the
 * keyboard call throws HostStop, and the host remembers which of the two ended the run.
 */
#include "hosts/script/script_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/basic_date.h"
#include "platform/screen.h"

namespace script {
namespace {

using platform::char_key;
using platform::HostStop;
using platform::Key;

// 2024-03-07 is date serial 45358.
constexpr platform::ClockReading kStart{45358, (14 * 3600 + 37 * 60 + 5) * 100};

// Gives the tests one screen to pass to every keyboard call. The host reads it for snapshots and
// for the final screen, so what a test writes on it between calls matters.
class ScriptHostTest : public ::testing::Test {
 protected:
  // A script with a fault in it throws from the parser here, before there is a host.
  ScriptHost host(std::string_view script, platform::ClockReading start = kStart) {
    return ScriptHost(parse_key_script(script), start);
  }
  // Polls until a key comes; returns how many empty polls went before it.
  int polls_until_key(ScriptHost& h, Key expected) {
    int empty = 0;
    // The loop has no limit of its own. If the script ends before a key comes, poll_key throws
    // HostStop and the test fails.
    for (;;) {
      const auto key = h.poll_key(screen_);
      if (key) {
        EXPECT_EQ(*key, expected);
        return empty;
      }
      ++empty;
    }
  }
  void expect_script_end(ScriptHost& h) {
    EXPECT_THROW(h.read_key(screen_), HostStop);
    EXPECT_TRUE(h.ended_by_script());
  }

  platform::Screen screen_;
};

TEST_F(ScriptHostTest, KeysComeInScriptOrderAndTheClockStandsStill) {
  // A key that is ready costs no time, whether it is read or polled, so the clock still shows the
  // start after three keys.
  ScriptHost h = host("a{up}\n");
  EXPECT_EQ(h.read_key(screen_), char_key('a'));
  EXPECT_EQ(h.poll_key(screen_), platform::kKeyUp);
  EXPECT_EQ(h.read_key(screen_), platform::kKeyEnter);
  EXPECT_EQ(h.elapsed_ms(), 0);
  EXPECT_EQ(h.clock().day_serial, kStart.day_serial);
  EXPECT_EQ(h.clock().centiseconds, kStart.centiseconds);
}

TEST_F(ScriptHostTest, AnEmptyPollTakesTenMilliseconds) {
  ScriptHost h = host("{wait 1}x");
  // One second at 10 ms a poll makes 100 empty polls, and the poll after them takes x without
  // adding time.
  EXPECT_EQ(polls_until_key(h, char_key('x')), 100);
  EXPECT_EQ(h.elapsed_ms(), 1000);
  EXPECT_EQ(h.clock().centiseconds, kStart.centiseconds + 100);
}

TEST_F(ScriptHostTest, ABlockingReadJumpsToTheKeysArrival) {
  // The gaps add up in milliseconds, 2500 + 15 = 2515. Were each gap cut to hundredths first, such
  // remainders would be lost along the way.
  ScriptHost h = host("a{wait 2.5}b{wait 0.015}c");
  EXPECT_EQ(h.read_key(screen_), char_key('a'));
  EXPECT_EQ(h.read_key(screen_), char_key('b'));
  EXPECT_EQ(h.elapsed_ms(), 2500);
  EXPECT_EQ(h.read_key(screen_), char_key('c'));
  EXPECT_EQ(h.elapsed_ms(), 2515);
  EXPECT_EQ(h.clock().centiseconds, kStart.centiseconds + 251);  // hundredths run down
}

TEST_F(ScriptHostTest, WaitsAddUpFromTheKeyTakenBeforeThem) {
  // Neighbouring waits form one gate: the two of 1 s hold b back for 200 polls after a is taken,
  // which itself came after 300.
  ScriptHost h = host("{wait 3}a{wait 1}{wait 1}b");
  EXPECT_EQ(polls_until_key(h, char_key('a')), 300);
  EXPECT_EQ(polls_until_key(h, char_key('b')), 200);
  EXPECT_EQ(h.elapsed_ms(), 5000);
}

TEST_F(ScriptHostTest, CyclesCountFromTheKeyTakenBeforeThem) {
  ScriptHost h = host("x{cycles 3}y");
  // These five cycles pass before x is taken, so they must not count towards the gate behind it.
  for (int i = 0; i < 5; ++i)
    h.tracking_cycle_done(screen_, platform::CyclePace::catch_up);  // a catch-up reads no keys
  EXPECT_EQ(h.poll_key(screen_), char_key('x'));
  // Polls after 0, 1 and 2 cycles find the gate shut, and the third cycle opens it. The count over
  // the whole run is 5 + 3 = 8.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(h.poll_key(screen_), std::nullopt) << "after " << i << " cycles";
    h.tracking_cycle_done(screen_, platform::CyclePace::catch_up);
  }
  EXPECT_EQ(h.poll_key(screen_), char_key('y'));
  EXPECT_EQ(h.cycles(), 8);
}

TEST_F(ScriptHostTest, ABlockingReadBehindACyclesGateEndsTheRun) {
  // While a read blocks, the program can finish no cycle, so the gate could never open. The host
  // ends the run as a script end instead of hanging.
  ScriptHost h = host("a{cycles 1}b");
  EXPECT_EQ(h.read_key(screen_), char_key('a'));
  expect_script_end(h);
}

TEST_F(ScriptHostTest, TheClosingWaitEndsAfterItsTimeOutWhenNoKeyComes) {
  // Running out of script does not by itself end a timed wait: it passes its full 15 s and returns
  // false, so the program can still close in its own way.
  ScriptHost h = host("");
  EXPECT_FALSE(h.wait_for_key(screen_, 15));
  EXPECT_EQ(h.elapsed_ms(), 15000);
  EXPECT_FALSE(h.ended_by_script());
}

TEST_F(ScriptHostTest, ATimedWaitEndsAtTheKeysArrivalAndLeavesTheKey) {
  // The 20 s before m count from the taking of k at 3000 ms, so m arrives at 23000. The second
  // timed wait gives up at 18000, and the last read only has 5 s left to jump.
  ScriptHost h = host("{wait 3}k{wait 20}m");
  EXPECT_TRUE(h.wait_for_key(screen_, 15));
  EXPECT_EQ(h.elapsed_ms(), 3000);
  EXPECT_TRUE(h.wait_for_key(screen_, 15));  // still there
  EXPECT_EQ(h.read_key(screen_), char_key('k'));
  EXPECT_FALSE(h.wait_for_key(screen_, 15));  // 'm' comes 20 s after 'k'
  EXPECT_EQ(h.elapsed_ms(), 18000);
  EXPECT_EQ(h.read_key(screen_), char_key('m'));
  EXPECT_EQ(h.elapsed_ms(), 23000);
}

TEST_F(ScriptHostTest, TheClockRunsOverMidnightIntoTheNextDay) {
  // The start is the last hundredth of day 100, so the 10 ms of one empty poll bring the clock to
  // exactly 0 on day 101.
  ScriptHost h = host("{wait 0.02}x", {100, platform::kCentisecondsPerDay - 1});
  EXPECT_EQ(h.poll_key(screen_), std::nullopt);
  EXPECT_EQ(h.clock().day_serial, 101);
  EXPECT_EQ(h.clock().centiseconds, 0);
}

TEST_F(ScriptHostTest, TheBufferHoldsFifteenKeysAndTheScriptLosesNone) {
  const std::string typed = "abcdefghijklmnopqrst";
  ScriptHost h = host(typed);
  // The buffer is already full before the first keyboard call. The other five keys stay in the
  // script until there is room, because a push into a full buffer would drop them.
  EXPECT_EQ(h.keys_waiting(), platform::kTypeAheadKeys);
  std::string read;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    read += static_cast<char>(h.read_key(screen_).ascii);
    EXPECT_LE(h.keys_waiting(), platform::kTypeAheadKeys);
  }
  EXPECT_EQ(read, typed);
}

TEST_F(ScriptHostTest, TheRunEndsAtTheFirstReadOrPollAfterTheScript) {
  // Both kinds of call are tried on a fresh host, since either may be the first to find the script
  // used up.
  for (bool poll : {false, true}) {
    ScriptHost h = host("a");
    EXPECT_EQ(h.read_key(screen_), char_key('a'));
    EXPECT_FALSE(h.ended_by_script());
    if (poll) {
      EXPECT_THROW(h.poll_key(screen_), HostStop);
    } else {
      EXPECT_THROW(h.read_key(screen_), HostStop);
    }
    EXPECT_TRUE(h.ended_by_script());
    EXPECT_THROW(h.wait_for_key(screen_, 1), HostStop);  // and stays ended
  }
}

TEST_F(ScriptHostTest, ATrailingWaitStillPasses) {
  // The end of the script lies behind the wait, so the blocking read first jumps 2 s and only then
  // throws.
  ScriptHost h = host("a{wait 2}");
  EXPECT_EQ(h.read_key(screen_), char_key('a'));
  expect_script_end(h);
  EXPECT_EQ(h.elapsed_ms(), 2000);
}

TEST_F(ScriptHostTest, StopEndsTheRunOnceTheKeysBeforeItAreTaken) {
  ScriptHost h = host("ab{stop}c");
  EXPECT_EQ(h.read_key(screen_), char_key('a'));
  EXPECT_EQ(h.poll_key(screen_), char_key('b'));
  EXPECT_THROW(h.poll_key(screen_), HostStop);
  EXPECT_TRUE(h.ended_by_script());
}

TEST_F(ScriptHostTest, StopEndsATimedWaitToo) {
  // The stop comes at 4 s, inside the 15 s limit, so the wait throws there and neither times out
  // nor reports a key.
  ScriptHost h = host("{wait 4}{stop}");
  EXPECT_THROW(h.wait_for_key(screen_, 15), HostStop);
  EXPECT_TRUE(h.ended_by_script());
  EXPECT_EQ(h.elapsed_ms(), 4000);
}

TEST_F(ScriptHostTest, LocksSetTheByteOnceTheKeysBeforeThemAreTaken) {
  ScriptHost leading = host("{locks 0x40}a");
  // No keyboard call has been made yet: lock events with no key before them take effect as the
  // host is built.
  EXPECT_EQ(leading.read_lock_byte(), 0x40);  // what the program finds at start-up

  ScriptHost h = host("a{locks 0x20}b");
  EXPECT_EQ(h.read_lock_byte(), 0x00);
  EXPECT_EQ(h.read_key(screen_), char_key('a'));
  // Taking a is enough to release the lock event; it does not wait for the next keyboard call as a
  // snapshot does.
  EXPECT_EQ(h.read_lock_byte(), 0x20);
  h.write_lock_byte(0x00);  // the closing path puts the start-up byte back
  EXPECT_EQ(h.lock_byte(), 0x00);
  EXPECT_EQ(h.read_key(screen_), char_key('b'));
}

TEST_F(ScriptHostTest, ASnapshotShowsTheScreenAtTheNextKeyboardCall) {
  std::vector<std::string> sunk;
  // The sink gets the name and the live screen when the snapshot is taken, besides the text the
  // host keeps itself.
  ScriptHost h(parse_key_script("ab{snap typed}c"), kStart,
               [&sunk](const std::string& name, const platform::Screen& screen) {
                 sunk.push_back(name + ":" + screen.text_rows().at(0));
               });
  EXPECT_EQ(h.read_key(screen_), char_key('a'));
  screen_.write("a");
  EXPECT_EQ(h.read_key(screen_), char_key('b'));
  screen_.write("b");
  // Though b is taken, no snapshot exists yet. Taking it at once would miss the program's answer
  // to b, which is written only after the read returns.
  EXPECT_TRUE(h.snapshots().empty());
  EXPECT_EQ(h.read_key(screen_), char_key('c'));

  ASSERT_EQ(h.snapshots().size(), 1u);
  EXPECT_EQ(h.snapshots()[0].name, "typed");
  std::string expected = "ab\n";
  // The text has all 25 rows, each closed by a line end, so 24 empty rows follow the first.
  for (int row = 2; row <= 25; ++row) expected += "\n";
  EXPECT_EQ(h.snapshots()[0].text, expected);
  EXPECT_EQ(sunk, std::vector<std::string>{"typed:ab"});
}

TEST_F(ScriptHostTest, TheFinalScreenIsTheOneTheRunEndedOn) {
  ScriptHost h = host("a");
  EXPECT_EQ(h.read_key(screen_), char_key('a'));
  screen_.write("last words");
  EXPECT_THROW(h.poll_key(screen_), HostStop);
  EXPECT_EQ(h.final_screen().text_rows().at(0), "last words");

  ScriptHost ends_itself = host("a");
  EXPECT_EQ(ends_itself.read_key(screen_), char_key('a'));
  screen_.new_line();
  screen_.write("printed after the last key");
  // A program that ends by itself makes no further keyboard call, so it has to hand over its last
  // screen here. The line is looked for in the second row because the screen still holds "last
  // words" in the first.
  ends_itself.program_ended(screen_);
  EXPECT_EQ(ends_itself.final_screen().text_rows().at(1), "printed after the last key");
}

// Gate values no parser would let through still neither overflow (the sanitizer build
// checks) nor open the gate early.
TEST_F(ScriptHostTest, HugeGatesAddUpWithoutOverflow) {
  constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
  // The largest value plus 1 would wrap to a negative count if simply added, and a negative gate
  // would open at once.
  ScriptHost cycles(
      {key_event(char_key('q')), cycles_event(kHuge), cycles_event(1), key_event(char_key('e'))},
      kStart);
  EXPECT_EQ(cycles.read_key(screen_), char_key('q'));
  for (int i = 0; i < 3; ++i) {
    cycles.tracking_cycle_done(screen_, platform::CyclePace::quick);
    EXPECT_EQ(cycles.poll_key(screen_), std::nullopt);
  }

  ScriptHost waits({wait_event(kHuge), wait_event(kHuge), key_event(char_key('e'))}, kStart);
  EXPECT_THROW(waits.read_key(screen_), HostStop);
  EXPECT_TRUE(waits.ended_by_calendar());
  EXPECT_LE(waits.clock().day_serial, platform::serial_from_date(platform::kLastYear, 12, 31));
}

// The clock never leaves the calendar: time that would pass the last hundredth of 2078
// ends the run there, however the time would pass.
TEST_F(ScriptHostTest, TheClockStopsTheRunAtTheEndOfTheCalendar) {
  // Exactly 100 hundredths are left in the calendar. The first empty poll below uses one of them.
  const platform::ClockReading last_second{platform::serial_from_date(platform::kLastYear, 12, 31),
                                           platform::kCentisecondsPerDay - 100};
  struct Case {
    const char* how;
    std::string script;
    void (*call)(ScriptHost&, const platform::Screen&);
    bool to_last_hundredth;  // steps of 10 ms reach it; a jump past it stays where it was
  };
  const std::vector<Case> cases = {
      {"a blocking read", "a{wait 1}b",
       [](ScriptHost& h, const platform::Screen& s) { h.read_key(s); }, false},
      {"a poll", "a{wait 1}b", [](ScriptHost& h, const platform::Screen& s) { h.poll_key(s); },
       true},
      {"a timed wait", "a{wait 5}b",
       [](ScriptHost& h, const platform::Screen& s) { h.wait_for_key(s, 1); }, false},
  };
  for (const Case& c : cases) {
    ScriptHost h = host(c.script, last_second);
    EXPECT_EQ(h.read_key(screen_), char_key('a'));
    EXPECT_EQ(h.poll_key(screen_).has_value(), false);  // 10 ms pass; 990 are left
    bool ended = false;
    // Polling needs 98 more steps to the last hundredth and one more to be stopped, so 200 tries
    // are ample while a host that never stops still fails the test.
    for (int i = 0; i < 200 && !ended; ++i) {
      try {
        c.call(h, screen_);
      } catch (const HostStop&) {
        ended = true;
      }
    }
    EXPECT_TRUE(ended) << c.how;
    EXPECT_TRUE(h.ended_by_calendar()) << c.how;
    EXPECT_FALSE(h.ended_by_script()) << c.how;
    EXPECT_EQ(h.clock().day_serial, last_second.day_serial) << c.how;
    EXPECT_EQ(h.clock().centiseconds, c.to_last_hundredth ? platform::kCentisecondsPerDay - 1
                                                          : last_second.centiseconds + 1)
        << c.how;
  }

  // A thousand waits of 31 years once showed a launch in the year 33715.
  std::string waits;
  for (int i = 0; i < 1000; ++i) waits += "{wait 1000000000}";
  ScriptHost h = host(waits + "x");
  EXPECT_THROW(h.read_key(screen_), HostStop);
  EXPECT_TRUE(h.ended_by_calendar());
  // The very first read would have to jump past the end of the calendar, so no time passes at all.
  EXPECT_EQ(h.elapsed_ms(), 0);
}

// A source that types 'a' for ever, counting what the host took from it.
class EndlessKeys final : public ScriptSource {
 public:
  std::optional<ScriptEvent> next() override {
    ++taken;
    return key_event(char_key('a'));
  }
  std::int64_t taken = 0;
};

// A source of endless waits of a day each.
class EndlessWaits final : public ScriptSource {
 public:
  // 86,400,000 ms is one day.
  std::optional<ScriptEvent> next() override { return wait_event(86'400'000); }
};

TEST_F(ScriptHostTest, EndlessWaitsAreReadOnlyToTheEndOfTheCalendar) {
  // From serial 45358 to the last day, 65380, is about 20,000 waits. A host that added up all
  // waits before looking at the calendar would never return.
  EndlessWaits source;
  ScriptHost h(source, kStart);
  EXPECT_THROW(h.read_key(screen_), HostStop);
  EXPECT_TRUE(h.ended_by_calendar());
}

TEST_F(ScriptHostTest, AnEndlessScriptIsTakenOnlyAsFarAsTheRunHasCome) {
  EndlessKeys source;
  ScriptHost h(source, kStart);
  // A full buffer of 15 keys plus one event read ahead makes 16, the most the host may take beyond
  // what the program has consumed.
  const auto ahead = static_cast<std::int64_t>(platform::kTypeAheadKeys) + 1;
  EXPECT_LE(source.taken, ahead);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(h.read_key(screen_), char_key('a'));
  EXPECT_LE(source.taken, 1000 + ahead);
}

// Nothing can look before the next tracking panel only while a {cycles N} gate stays shut
// through the next cycle, no key waits to be taken, and the calendar's end is far.
TEST_F(ScriptHostTest, PanelsGoUnseenOnlyWhileACycleGateHoldsEverything) {
  const auto cycle = [&](ScriptHost& h) {
    h.tracking_cycle_done(screen_, platform::CyclePace::quick);
  };
  ScriptHost gated = host("ab{cycles 3}{snap s}c");
  EXPECT_EQ(gated.poll_key(screen_), char_key('a'));
  EXPECT_TRUE(gated.may_look_before_next_panel());  // b is taken at the next poll
  cycle(gated);
  EXPECT_EQ(gated.poll_key(screen_), char_key('b'));
  // b was taken after one cycle, so the gate opens at the fourth. The next cycle is only the first
  // of its three, and nothing can look at the panel before then.
  EXPECT_FALSE(gated.may_look_before_next_panel());
  cycle(gated);
  EXPECT_EQ(gated.poll_key(screen_), std::nullopt);
  EXPECT_FALSE(gated.may_look_before_next_panel());
  cycle(gated);
  EXPECT_EQ(gated.poll_key(screen_), std::nullopt);
  EXPECT_TRUE(gated.may_look_before_next_panel());  // the gate opens at the next poll
  cycle(gated);
  EXPECT_EQ(gated.poll_key(screen_), char_key('c'));
  // The snapshot sits behind the same gate as c, so the poll that delivers c has to take it first.
  ASSERT_EQ(gated.snapshots().size(), 1U);

  ScriptHost timed = host("a{wait 100}b");
  EXPECT_EQ(timed.poll_key(screen_), char_key('a'));
  // A wait is opened by time, which passes with the polls whatever the cycle count, so the host
  // does not rule out a look.
  EXPECT_TRUE(timed.may_look_before_next_panel());

  const platform::ClockReading last_minute{platform::serial_from_date(platform::kLastYear, 12, 31),
                                           (23 * 3600 + 59 * 60) * 100};
  // The gate is 1000 cycles away, but the clock starts at 23:59:00 on the last day. The calendar
  // could end the run first, and the final screen would then show the panel.
  ScriptHost late = host("a{cycles 1000}b", last_minute);
  EXPECT_EQ(late.poll_key(screen_), char_key('a'));
  EXPECT_TRUE(late.may_look_before_next_panel());
}

}  // namespace
}  // namespace script
