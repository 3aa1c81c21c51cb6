// A key script played on any clock holds its keys back as the headless runner does: ahead of
// the program up to the type-ahead limit, after {wait S} S seconds after the key before was
// taken, after {cycles N} N cycles later; the other tokens act once the buffer is empty. The
// window plays it on a real clock, so it is checked here at arbitrary moments.
#include "hosts/script/script_player.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "hosts/script/key_script.h"
#include "platform/clock.h"

namespace script {
namespace {

constexpr std::int64_t kHorizon = std::int64_t{1} << 62;

// Records what the script does, keys as their characters and other actions as tokens.
struct Played final : ScriptActions {
  void set_locks(std::uint8_t locks) override { text += "{locks " + std::to_string(locks) + "}"; }
  void snap(const std::string& name) override { text += "{snap " + name + "}"; }
  std::string text;
};

struct Rig {
  explicit Rig(std::string_view script)
      : events(parse_key_script(script)), player(events, kHorizon) {}

  // What the script does at `now_ms`; `keep` keys of the buffer stay there, the rest the
  // program takes at once.
  std::string at(std::int64_t now_ms, std::size_t keep = 0) {
    Played played;
    player.advance(now_ms, buffer, played, true);
    while (buffer.size() > keep) {
      played.text += static_cast<char>(buffer.pop()->ascii);
    }
    return played.text;
  }
  // The program takes every key waiting at `now_ms`.
  void take_all(std::int64_t now_ms) {
    while (buffer.pop()) player.key_taken(now_ms);
  }

  ScriptEvents events;
  ScriptPlayer player;
  platform::TypeAheadBuffer buffer;
};

TEST(ScriptPlayer, TypesAheadUpToTheBufferLimit) {
  Rig rig("abcdefghijklmnopqrst");
  Played played;
  rig.player.advance(0, rig.buffer, played, true);
  EXPECT_EQ(rig.buffer.size(), platform::kTypeAheadKeys);
  EXPECT_EQ(rig.at(0), "abcdefghijklmno");
  EXPECT_EQ(rig.at(0), "pqrst");
  EXPECT_TRUE(rig.player.used_up(0, true));
  EXPECT_EQ(rig.player.arrival_ms(0, true), 0);
}

TEST(ScriptPlayer, WaitCountsFromTheKeyTakenAndNeedsAnEmptyBuffer) {
  Rig rig("a{wait 2}b{wait 0.5}c");
  EXPECT_EQ(rig.at(0, 1), "");
  // a is not taken yet: no time alone brings b.
  EXPECT_EQ(rig.at(5000, 1), "");
  EXPECT_EQ(rig.player.arrival_ms(5000, false), 5000);
  rig.take_all(6000);
  EXPECT_EQ(rig.player.arrival_ms(6000, true), 8000);
  EXPECT_EQ(rig.at(7999, 1), "");
  EXPECT_EQ(rig.at(8000, 1), "");
  EXPECT_EQ(rig.buffer.size(), 1u);
  rig.take_all(8010);
  EXPECT_EQ(rig.player.arrival_ms(8010, true), 8510);
  EXPECT_EQ(rig.at(8509), "");
  EXPECT_EQ(rig.at(8510), "c");
}

TEST(ScriptPlayer, CyclesCountFromTheKeyTakenAndTimeAloneDoesNotOpenThem) {
  Rig rig("q{cycles 2}s");
  EXPECT_EQ(rig.at(0, 1), "");
  rig.player.cycles_done(1);  // before q is taken: does not count
  rig.take_all(0);
  rig.player.cycles_done(1);
  EXPECT_EQ(rig.at(3'600'000), "");
  EXPECT_EQ(rig.player.arrival_ms(3'600'000, true), std::nullopt);
  rig.player.cycles_done(1);
  EXPECT_EQ(rig.at(3'600'000), "s");
}

TEST(ScriptPlayer, SnapLocksAndStopWaitForTheKeysBeforeThem) {
  Rig rig("ab{snap one}{locks 0x40}c{stop}d");
  EXPECT_EQ(rig.at(0, 2), "");
  EXPECT_EQ(rig.at(0, 1), "a");  // b still waits: the snapshot too
  rig.take_all(0);
  EXPECT_EQ(rig.at(0, 1), "{snap one}{locks 64}");
  EXPECT_FALSE(rig.player.at_stop(0, false));
  rig.take_all(0);
  EXPECT_TRUE(rig.player.at_stop(0, true));
  EXPECT_EQ(rig.at(0), "");  // nothing after {stop} is typed
}

TEST(ScriptPlayer, ASnapshotWaitsForACallThatHasTheScreen) {
  Rig rig("{snap one}x");
  Played played;
  rig.player.advance(0, rig.buffer, played, false);
  EXPECT_EQ(played.text, "");
  EXPECT_TRUE(rig.buffer.empty());
  EXPECT_EQ(rig.at(0), "{snap one}x");
}

// Holds that add up past any clock stay "never" without overflowing (the sanitizer build
// would report it): the key after them does not come at any reading a clock can have.
TEST(ScriptPlayer, LongWaitsAddUpWithoutOverflow) {
  struct ManyLongWaits final : ScriptSource {
    std::optional<ScriptEvent> next() override {
      if (left == 0) return std::nullopt;
      return --left == 0 ? key_event(platform::char_key('x'))
                         : wait_event(kMaxWaitSeconds * platform::kMillisecondsPerSecond);
    }
    int left = 3'000'000;  // about 95 billion years of waits
  } source;
  ScriptPlayer player(source, kHorizon);
  platform::TypeAheadBuffer buffer;
  Played played;
  for (const std::int64_t now_ms :
       {std::int64_t{0}, std::int64_t{1} << 40, std::int64_t{1} << 59}) {
    player.advance(now_ms, buffer, played, true);
    EXPECT_TRUE(buffer.empty()) << now_ms;
  }
  const std::optional<std::int64_t> arrival = player.arrival_ms(0, true);
  ASSERT_TRUE(arrival.has_value());
  EXPECT_GT(*arrival, std::int64_t{1} << 59);
}

// Behind a hold past the horizon nothing more is read, so an endless script of waits ends.
TEST(ScriptPlayer, ReadsNothingBehindAHoldPastTheHorizon) {
  struct EndlessWaits final : ScriptSource {
    std::optional<ScriptEvent> next() override {
      ++read;
      return wait_event(86'400'000);
    }
    int read = 0;
  } source;
  ScriptPlayer player(source, 10 * 86'400'000);
  platform::TypeAheadBuffer buffer;
  Played played;
  player.advance(0, buffer, played, true);
  EXPECT_EQ(source.read, 11);
}

// A source that has nothing yet (a pipe whose writer is slow) is not at its end: the script
// goes on once the rest comes.
TEST(ScriptPlayer, ASourceWithNothingYetIsNotUsedUp) {
  struct SlowPipe final : ScriptSource {
    std::optional<ScriptEvent> next() override {
      if (ready.empty()) return std::nullopt;
      const ScriptEvent e = ready.front();
      ready.pop_front();
      return e;
    }
    bool more_may_come() const override { return open; }
    std::deque<ScriptEvent> ready;
    bool open = true;
  } pipe;
  ScriptPlayer player(pipe, kHorizon);
  platform::TypeAheadBuffer buffer;
  Played played;
  player.advance(0, buffer, played, true);
  EXPECT_TRUE(player.awaiting_input());
  EXPECT_FALSE(player.used_up(0, true));
  pipe.ready.push_back(key_event(platform::char_key('k')));
  player.advance(10, buffer, played, true);
  EXPECT_EQ(buffer.pop()->ascii, 'k');
  EXPECT_TRUE(player.awaiting_input());
  pipe.open = false;
  EXPECT_TRUE(player.used_up(20, true));
}

// Answers a host types for the user come first; the script follows them, and its holds and
// actions count from the last of them taken.
TEST(ScriptPlayer, APrefixIsPlayedBeforeTheScript) {
  ScriptEvents rest(parse_key_script("{locks 0x40}{wait 1}c"));
  ScriptAfterPrefix typed(parse_key_script("ab\n"), rest);
  ScriptPlayer player(typed, kHorizon);
  EXPECT_FALSE(typed.prefix_done());
  platform::TypeAheadBuffer buffer;
  Played played;
  player.advance(0, buffer, played, true);
  EXPECT_EQ(played.text, "");  // the lock change waits for the answers to be taken
  std::string keys;
  while (const auto key = buffer.pop()) keys += static_cast<char>(key->ascii);
  EXPECT_EQ(keys, "ab\r");
  EXPECT_TRUE(typed.prefix_done());
  player.key_taken(500);
  player.advance(500, buffer, played, true);
  EXPECT_EQ(played.text, "{locks 64}");
  EXPECT_TRUE(buffer.empty());
  player.advance(1499, buffer, played, true);
  EXPECT_TRUE(buffer.empty());
  player.advance(1500, buffer, played, true);
  EXPECT_EQ(buffer.pop()->ascii, 'c');
  EXPECT_TRUE(player.used_up(1500, true));
}

}  // namespace
}  // namespace script
