// The status line's wording, and when a host is given it: only changes, at most a few a
// second, a change of phase or a note at once, a note for a few seconds.
#include "hosts/pacing/status_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace pacing {
namespace {

using platform::CyclePace;
using platform::ProgramPhase;
using std::chrono::milliseconds;

// The times below are offsets from this fixed moment, so the outcome does not depend on the real
// clock and no case has to sleep.
const TimePoint kStart = TimePoint{} + std::chrono::hours(1);

TEST(StatusText, SaysWhatTheProgramIsDoing) {
  struct Case {
    Status status;
    const char* text;
  };
  const std::vector<Case> cases = {
      {{StatusMode::dialogue}, "Setting up the mission"},
      {{StatusMode::help}, "Help pages"},
      {{StatusMode::closing}, "Ending"},
      {{StatusMode::passes}, "Passes page"},
      {{StatusMode::passes, 0, 0, 0, true}, "Passes page"},
      // While the track takes keys, the added ones follow; T where an element set started it.
      {{StatusMode::quick}, "Quick \u00b7 F N P"},
      {{StatusMode::quick, 0, 0, 0, true}, "Quick \u00b7 F N P T"},
      {{StatusMode::slow, 42.0}, "Slow: next step in 42 s \u00b7 F N P"},
      {{StatusMode::slow, 42.0, 0, 0, true}, "Slow: next step in 42 s \u00b7 F N P T"},
      {{StatusMode::slow, 41.2}, "Slow: next step in 42 s \u00b7 F N P"},  // whole seconds round up
      {{StatusMode::slow, 60.0}, "Slow: next step in 60 s \u00b7 F N P"},
      {{StatusMode::slow, 0.003}, "Slow: next step in 1 s \u00b7 F N P"},
      {{StatusMode::slow, 0.0}, "Slow: next step in 1 s \u00b7 F N P"},  // never 0 while waiting
      {{StatusMode::help, 0, 0, 0, true}, "Help pages"},
      {{StatusMode::catch_up, 0, 12345, 525600}, "Catching up: 12,345 of 525,600 minutes"},
      {{StatusMode::catch_up, 0, 0, 999}, "Catching up: 0 of 999 minutes"},
      {{StatusMode::catch_up, 0, 1000, 1000}, "Catching up: 1,000 of 1,000 minutes"},
      {{StatusMode::catch_up, 0, 1001, 1000}, "Catching up: 1,000 of 1,000 minutes"},
      {{StatusMode::catch_up, 0, 1234567, 52560000},
       "Catching up: 1,234,567 of 52,560,000 minutes"},
      // A catch-up takes no keys.
      {{StatusMode::catch_up, 0, 5, 9, true}, "Catching up: 5 of 9 minutes"},
  };
  for (const Case& c : cases) EXPECT_EQ(status_text(c.status), c.text);
}

TEST(StatusText, TitleAndNotes) {
  EXPECT_EQ(window_title("Quick"), "ZNQ41 - Quick");
  // Xlib sets no title it cannot convert in the C locale: the window's is plain ASCII.
  EXPECT_EQ(window_title("Slow: next step in 42 s \u00b7 F N P T - Saved a.png in ~"),
            "ZNQ41 - Slow: next step in 42 s - F N P T - Saved a.png in ~");
  EXPECT_EQ(with_note("Quick", ""), "Quick");
  EXPECT_EQ(with_note("Quick", "Saved a.png in ~"), "Quick - Saved a.png in ~");
  struct Case {
    const char* file;
    std::optional<std::filesystem::path> home;
    const char* note;
  };
  const std::vector<Case> cases = {
      {"/home/ann/Pictures/znq41-1.png", "/home/ann", "Saved znq41-1.png in ~/Pictures"},
      {"/home/ann/Pictures/znq41-1.png", "/home/ann/", "Saved znq41-1.png in ~/Pictures"},
      {"/home/ann/znq41-1.png", "/home/ann", "Saved znq41-1.png in ~"},
      {"/home/annie/znq41-1.png", "/home/ann", "Saved znq41-1.png in /home/annie"},
      {"/tmp/shots/final.png", "/home/ann", "Saved final.png in /tmp/shots"},
      {"/tmp/shots/final.png", std::nullopt, "Saved final.png in /tmp/shots"},
  };
  for (const Case& c : cases) EXPECT_EQ(saved_note(c.file, c.home), c.note) << c.file;
}

TEST(StatusLine, GivesOnlyChangesAndAtMostAFewASecond) {
  StatusLine line;
  EXPECT_EQ(line.due(kStart), "Setting up the mission");
  EXPECT_EQ(line.due(kStart + std::chrono::seconds(5)), std::nullopt);  // unchanged

  // A catch-up: 60 cycles a frame for two seconds gives a text every kStatusInterval.
  line.phase_changed(ProgramPhase::tracking);
  line.catch_up_started(525600.0);
  TimePoint t = kStart + std::chrono::seconds(10);
  EXPECT_EQ(line.due(t), "Catching up: 0 of 525,600 minutes");  // at once
  int written = 0;
  for (int frame = 1; frame <= 120; ++frame) {
    for (int i = 0; i < 60; ++i) line.cycle_done(CyclePace::catch_up);
    if (line.due(t + milliseconds(frame * 1000 / 60))) ++written;
  }
  EXPECT_GE(written, 7);
  EXPECT_LE(written, 8);
  line.catch_up_cycles_done(2000);
  EXPECT_EQ(line.due(t + std::chrono::seconds(3)), "Catching up: 9,200 of 525,600 minutes");

  // Slow mode's countdown: a new text once a second, however often the waits come.
  t += std::chrono::seconds(10);
  std::vector<std::string> texts;
  for (int ms = 0; ms <= 3000; ms += 16) {
    line.slow_wait(59.5 - ms / 1000.0);
    if (const auto text = line.due(t + milliseconds(ms))) texts.push_back(*text);
  }
  EXPECT_EQ(texts,
            (std::vector<std::string>{
                "Slow: next step in 60 s \u00b7 F N P", "Slow: next step in 59 s \u00b7 F N P",
                "Slow: next step in 58 s \u00b7 F N P", "Slow: next step in 57 s \u00b7 F N P"}));

  line.cycle_done(CyclePace::quick);
  EXPECT_EQ(line.due(t + milliseconds(3001)), std::nullopt);  // held back, and says when
  ASSERT_TRUE(line.next_due());
  EXPECT_GT(*line.next_due(), t + milliseconds(3001));
  EXPECT_LE(*line.next_due(), t + milliseconds(3001) + kStatusInterval);
  EXPECT_EQ(line.due(*line.next_due()), "Quick \u00b7 F N P");
  EXPECT_EQ(line.next_due(), std::nullopt);
}

TEST(StatusLine, APhaseOrANoteComesAtOnceAndTheNoteGoesAfterAFewSeconds) {
  StatusLine line;
  // Takes the opening text first, so that what follows is measured as a change from it.
  ASSERT_TRUE(line.due(kStart));
  line.phase_changed(ProgramPhase::help);
  EXPECT_EQ(line.due(kStart + milliseconds(1)), "Help pages");
  line.note("Saved x.png in ~", kStart + milliseconds(2));
  EXPECT_EQ(line.due(kStart + milliseconds(2)), "Help pages - Saved x.png in ~");
  // With nothing else waiting, the next event is the note's end, counted from the time passed to
  // note().
  EXPECT_EQ(line.next_due(), kStart + milliseconds(2) + kNoteTime);
  // The note is still showing here, so the text is unchanged.
  EXPECT_EQ(line.due(kStart + std::chrono::seconds(3)), std::nullopt);
  EXPECT_EQ(line.due(*line.next_due()), "Help pages");
  EXPECT_EQ(line.next_due(), std::nullopt);
  line.phase_changed(ProgramPhase::closing);
  EXPECT_EQ(line.due(kStart + std::chrono::seconds(6)), "Ending");
}

// The passes page is said at once, and so is the track's mode back from it: Quick mode at
// its next cycle, Slow mode at its next wait with the time to the step then (never the
// time the page left behind, nor at the end of a Slow cycle, which does not know it).
TEST(StatusLine, ThePassesPageAndTheTrackBackFromIt) {
  struct Case {
    CyclePace pace;
    const char* back;
  };
  for (const Case c : {Case{CyclePace::quick, "Quick \u00b7 F N P"},
                       Case{CyclePace::slow, "Slow: next step in 13 s \u00b7 F N P"}}) {
    StatusLine line;
    line.phase_changed(ProgramPhase::tracking);
    line.slow_wait(42);
    ASSERT_EQ(line.due(kStart), "Slow: next step in 42 s \u00b7 F N P");
    line.phase_changed(ProgramPhase::passes);
    EXPECT_EQ(line.due(kStart + milliseconds(1)), "Passes page");
    line.phase_changed(ProgramPhase::tracking);
    const TimePoint back = kStart + std::chrono::seconds(20);
    line.cycle_done(CyclePace::slow);  // the page was left at a Slow cycle's step poll
    EXPECT_EQ(line.due(back), std::nullopt);
    if (c.pace == CyclePace::quick) {
      line.cycle_done(CyclePace::quick);
    } else {
      line.slow_wait(12.5);
    }
    EXPECT_EQ(line.due(back + milliseconds(1)), c.back);
  }
}

TEST(StatusLine, AnObjectStaysBeforeTheStatusAndItsNotes) {
  StatusLine line;
  line.set_object("ISS (ZARYA): elements 1.3 days old");
  EXPECT_EQ(line.due(kStart), "ISS (ZARYA): elements 1.3 days old - Setting up the mission");
  line.note("Saved x.png in ~", kStart + milliseconds(1));
  EXPECT_EQ(line.due(kStart + milliseconds(1)),
            "ISS (ZARYA): elements 1.3 days old - Setting up the mission - Saved x.png in ~");
  line.phase_changed(ProgramPhase::help);
  // The note from 1 ms has run out by six seconds, while the object outlasts both the note and the
  // change of phase.
  EXPECT_EQ(line.due(kStart + std::chrono::seconds(6)),
            "ISS (ZARYA): elements 1.3 days old - Help pages");
}

// T shows the real track only where the element set started the track: the first one.
TEST(StatusLine, OnlyTheTrackAnElementSetStartedListsT) {
  StatusLine line;
  TimePoint t = kStart;
  const auto next_track = [&](ProgramPhase before) {
    line.phase_changed(before);
    line.due(t += std::chrono::seconds(1));
    line.phase_changed(ProgramPhase::tracking);
    line.track_started();
    line.cycle_done(CyclePace::quick);
    return line.due(t += std::chrono::seconds(1));
  };
  EXPECT_EQ(next_track(ProgramPhase::dialogue), "Quick \u00b7 F N P");
  line.set_object("ISS (ZARYA): elements 1.3 days old");
  EXPECT_EQ(next_track(ProgramPhase::dialogue),
            "ISS (ZARYA): elements 1.3 days old - Quick \u00b7 F N P T");
  line.slow_wait(42.0);
  EXPECT_EQ(line.due(t += std::chrono::seconds(1)),
            "ISS (ZARYA): elements 1.3 days old - Slow: next step in 42 s \u00b7 F N P T");
  EXPECT_EQ(next_track(ProgramPhase::help),
            "ISS (ZARYA): elements 1.3 days old - Quick \u00b7 F N P");
}

}  // namespace
}  // namespace pacing
