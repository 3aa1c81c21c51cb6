// A key script typed in real time holds its keys back as the headless runner does: ahead of
// the program up to the type-ahead limit, after {wait S} S seconds after the key before was
// taken, after {cycles N} N cycles later; the other tokens act once the buffer is empty.
#include "hosts/sdl/key_feeder.h"

#include <gtest/gtest.h>

#include <string>

#include "hosts/script/key_script.h"
#include "platform/key.h"

namespace sdl {
namespace {

using std::chrono::milliseconds;
const TimePoint kStart = TimePoint{} + std::chrono::hours(1);

// The characters of the keys among `events`, other events as {kind}.
std::string shown(const std::vector<script::ScriptEvent>& events) {
  std::string text;
  for (const script::ScriptEvent& e : events) {
    switch (e.kind) {
      case script::EventKind::key:
        text += static_cast<char>(e.key.ascii);
        break;
      case script::EventKind::snap:
        text += "{snap " + e.name + "}";
        break;
      case script::EventKind::locks:
        text += "{locks " + std::to_string(e.locks) + "}";
        break;
      case script::EventKind::stop:
        text += "{stop}";
        break;
      default:
        text += "{?}";
    }
  }
  return text;
}

KeyFeeder feeder(std::string_view script) {
  return KeyFeeder(script::parse_key_script(script), kStart);
}

TEST(KeyFeeder, TypesAheadUpToTheBufferLimit) {
  KeyFeeder f = feeder("abcdefghijklmnopqrst");
  EXPECT_EQ(shown(f.due(kStart, 0)), "abcdefghijklmno");  // 15 keys
  EXPECT_EQ(shown(f.due(kStart, 15)), "");
  EXPECT_EQ(shown(f.due(kStart, 13)), "pq");
  EXPECT_EQ(shown(f.due(kStart, 0)), "rst");
  EXPECT_TRUE(f.used_up());
  EXPECT_EQ(f.next_arrival(0), std::nullopt);
}

TEST(KeyFeeder, WaitCountsFromTheKeyTakenAndNeedsAnEmptyBuffer) {
  KeyFeeder f = feeder("a{wait 2}b{wait 0.5}c");
  EXPECT_EQ(shown(f.due(kStart, 0)), "a");
  // Not taken yet: no time alone brings b.
  EXPECT_EQ(shown(f.due(kStart + milliseconds(5000), 1)), "");
  EXPECT_EQ(f.next_arrival(1), std::nullopt);
  f.key_taken(kStart + milliseconds(6000));
  EXPECT_EQ(f.next_arrival(0), kStart + milliseconds(8000));
  EXPECT_EQ(shown(f.due(kStart + milliseconds(7999), 0)), "");
  EXPECT_EQ(shown(f.due(kStart + milliseconds(8000), 0)), "b");
  f.key_taken(kStart + milliseconds(8010));
  EXPECT_EQ(f.next_arrival(0), kStart + milliseconds(8510));
  EXPECT_EQ(shown(f.due(kStart + milliseconds(8510), 0)), "c");
}

TEST(KeyFeeder, AWaitAtTheStartCountsFromTheStart) {
  KeyFeeder f = feeder("{wait 1}x");
  EXPECT_EQ(shown(f.due(kStart, 0)), "");
  EXPECT_EQ(f.next_arrival(0), kStart + milliseconds(1000));
  EXPECT_EQ(shown(f.due(kStart + milliseconds(999), 0)), "");
  EXPECT_EQ(shown(f.due(kStart + milliseconds(1000), 0)), "x");
}

TEST(KeyFeeder, CyclesCountFromTheKeyTakenAndTimeAloneDoesNotOpenThem) {
  KeyFeeder f = feeder("q{cycles 2}s");
  EXPECT_EQ(shown(f.due(kStart, 0)), "q");
  f.cycle_done();  // before q is taken: does not count
  f.key_taken(kStart);
  f.cycle_done();
  EXPECT_EQ(shown(f.due(kStart + std::chrono::hours(1), 0)), "");
  EXPECT_EQ(f.next_arrival(0), std::nullopt);
  f.cycle_done();
  EXPECT_EQ(shown(f.due(kStart, 0)), "s");
}

TEST(KeyFeeder, SnapLocksAndStopWaitForTheKeysBeforeThem) {
  KeyFeeder f = feeder("ab{snap one}{locks 0x40}c{stop}d");
  EXPECT_EQ(shown(f.due(kStart, 0)), "ab");
  EXPECT_EQ(shown(f.due(kStart, 1)), "");
  EXPECT_EQ(shown(f.due(kStart, 0)), "{snap one}{locks 64}c");
  EXPECT_FALSE(f.used_up());
  EXPECT_EQ(shown(f.due(kStart, 1)), "");
  EXPECT_EQ(shown(f.due(kStart, 0)), "{stop}");
  EXPECT_TRUE(f.used_up());  // nothing after {stop} is typed
  EXPECT_EQ(shown(f.due(kStart, 0)), "");
}

}  // namespace
}  // namespace sdl
