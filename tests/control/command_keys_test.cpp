// The command keys: the order of the key poll's tests, what each key changes, and what the
// user sees after Q, S, C, L, M, R and E in the wait poll and in the step poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "control/key_poll.h"
#include "display/tracking_display.h"
#include "hosts/headless/snapshot.h"
#include "orbit/orbit_relations.h"
#include "platform/console.h"
#include "spy_host.h"
#include "support/dialogue.h"
#include "support/scripted_host.h"

namespace control_test {
namespace {

using control::PollOutcome;
using test_support::contains;
using test_support::rows_of;
using test_support::run_script;

mission::MissionState orbit_at(float altitude_km, float modified_mode) {
  mission::MissionState state;
  state.altitude_km = state.working_altitude_km = altitude_km;
  orbit::update_orbit_relations(state);
  state.inclination_deg = 28.45f;
  state.modified_mode = modified_mode;
  return state;
}

TEST(KeyPoll, EachKeyChangesOnlyWhatItsTestSays) {
  constexpr float kOff = 0;
  constexpr float kOn = -1;
  const float up_incl = static_cast<float>(double{28.45f} + double{0.1f});
  const float down_incl = static_cast<float>(double{28.45f} - double{0.1f});
  struct Case {
    platform::Key key;
    float modified_before;
    PollOutcome outcome;
    float quick_mode;  // before: 0.5, so that both Q and S show
    float modified_after;
    float altitude_km;  // before: 300
    float inclination_deg;
    const char* last_key;
  };
  const auto ext = [](char code) { return platform::Key{0, static_cast<std::uint8_t>(code)}; };
  const auto ch = [](char c) { return platform::char_key(c); };
  const Case cases[] = {
      {ch('Q'), kOff, PollOutcome::poll_next_cycle, 1, kOff, 300, 28.45f, "Q"},
      {ch('q'), kOff, PollOutcome::poll_next_cycle, 1, kOff, 300, 28.45f, "Q"},
      {ch('S'), kOff, PollOutcome::poll_continue, 0, kOff, 300, 28.45f, ""},
      {ch('s'), kOn, PollOutcome::poll_continue, 0, kOn, 300, 28.45f, ""},
      {ch('R'), kOff, PollOutcome::poll_to_help, 0.5f, kOff, 300, 28.45f, "R"},
      {ch('r'), kOff, PollOutcome::poll_to_help, 0.5f, kOff, 300, 28.45f, "R"},
      {ch('E'), kOff, PollOutcome::poll_to_end, 0.5f, kOff, 300, 28.45f, "E"},
      {ch('e'), kOff, PollOutcome::poll_to_end, 0.5f, kOff, 300, 28.45f, "E"},
      {ch('M'), kOff, PollOutcome::poll_continue, 0.5f, kOn, 300, 28.45f, ""},
      {ch('m'), kOn, PollOutcome::poll_continue, 0.5f, kOff, 300, 28.45f, ""},
      {ext('H'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 400, 28.45f, ""},
      {ext('P'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 200, 28.45f, ""},
      {ext('H'), kOn, PollOutcome::poll_continue, 0.5f, kOn, 310, 28.45f, ""},
      {ext('P'), kOn, PollOutcome::poll_continue, 0.5f, kOn, 290, 28.45f, ""},
      {ext('h'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 400, 28.45f, ""},
      {ext('p'), kOn, PollOutcome::poll_continue, 0.5f, kOn, 290, 28.45f, ""},
      // Right is NUL then "M": it tilts the orbit and never toggles MODIFIED mode.
      {ext('M'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 300, up_incl, ""},
      {ext('m'), kOn, PollOutcome::poll_continue, 0.5f, kOn, 300, up_incl, ""},
      {ext('K'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 300, down_incl, ""},
      {ext('k'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 300, down_incl, ""},
      // Extended keys with letters of the single-key tests match none of them.
      {ext('Q'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 300, 28.45f, ""},
      {ext('S'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 300, 28.45f, ""},
      {ext('R'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 300, 28.45f, ""},
      {ext('E'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 300, 28.45f, ""},
      {ext('G'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 300, 28.45f, ""},
      // Single letters of the cursor codes change nothing (a single P opens the passes page).
      {ch('H'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 300, 28.45f, ""},
      {ch('k'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 300, 28.45f, ""},
      {ch('K'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 300, 28.45f, ""},
      {ch('x'), kOff, PollOutcome::poll_continue, 0.5f, kOff, 300, 28.45f, ""},
  };
  for (const Case& c : cases) {
    const std::string name = platform::key_text(c.key).substr(platform::is_extended(c.key));
    mission::MissionState state = orbit_at(300, c.modified_before);
    state.quick_mode = 0.5f;
    platform::Screen screen;
    auto host = test_support::ScriptedHost::typing({c.key});
    platform::Console console(screen, host);
    EXPECT_EQ(control::key_poll(state, console), c.outcome) << name;
    EXPECT_EQ(state.quick_mode, c.quick_mode) << name;
    EXPECT_EQ(state.modified_mode, c.modified_after) << name;
    EXPECT_EQ(state.altitude_km, c.altitude_km) << name;
    EXPECT_EQ(state.working_altitude_km, c.altitude_km) << name;
    EXPECT_EQ(state.altitude_change_km, c.altitude_km - 300) << name;
    EXPECT_EQ(state.inclination_deg, c.inclination_deg) << name;
    EXPECT_EQ(state.last_key, c.last_key) << name;
    // The relations follow an altitude step; the velocity waits for the next cycle.
    EXPECT_EQ(state.period_min, orbit::orbit_relations_for(c.altitude_km).period_min) << name;
    EXPECT_EQ(state.velocity_kmh, 0) << name;
  }
}

TEST(KeyPoll, NoKeyWaitingChangesNothing) {
  mission::MissionState state = orbit_at(300, 0);
  state.last_key = "stale";
  const mission::MissionState before = state;
  platform::Screen screen;
  test_support::ScriptedHost host;
  platform::Console console(screen, host);
  EXPECT_EQ(control::key_poll(state, console), PollOutcome::poll_continue);
  EXPECT_EQ(state.last_key, "");
  EXPECT_EQ(state.altitude_km, before.altitude_km);
  EXPECT_EQ(state.quick_mode, before.quick_mode);
  EXPECT_EQ(state.modified_mode, before.modified_mode);
  EXPECT_EQ(state.inclination_deg, before.inclination_deg);
}

using test_support::ksc_launch;

// A Slow-mode track starting at 03:00: its steps come at 0, 60, 120, ... seconds.
constexpr std::string_view kInFourthWait = "{wait 130}";

std::string text_row(const std::string& text, std::size_t row) {
  const auto rows = rows_of(text);
  return row <= rows.size() ? rows[row - 1] : std::string{};
}

// The snapshots of one run by name.
std::string snap(const headless::HeadlessRun& run, std::string_view name) {
  for (const auto& s : run.snapshots) {
    if (s.name == name) return s.text;
  }
  ADD_FAILURE() << "no snapshot " << name;
  return "";
}

TEST(CommandKeys, QDuringASlowWaitStepsAtOnce) {
  // The first Slow step comes at once; Q twenty seconds into the next minute ends its wait.
  for (const char* q : {"Q", "q"}) {
    const auto run = run_script(ksc_launch() + "{wait 20}" + q + "{cycles 1}{stop}");
    EXPECT_EQ(run.cycles, 2) << q;
    EXPECT_GE(run.elapsed_ms, 20000) << q;
    EXPECT_LT(run.elapsed_ms, 20100) << q;
    EXPECT_EQ(run.state.quick_mode, 1) << q;
  }
}

TEST(CommandKeys, SInQuickModeWaitsForTheMinuteSinceTheLastSlowStep) {
  // Step 1 is a Slow step at 0 s; Quick from then on until S in cycle 5's step poll.
  const auto run = run_script(ksc_launch() + "Q{cycles 4}S{cycles 2}{stop}");
  EXPECT_EQ(run.cycles, 6);
  EXPECT_GE(run.elapsed_ms, 60000);
  EXPECT_LT(run.elapsed_ms, 60100);
  EXPECT_EQ(run.state.quick_mode, 0);
}

// The map as a fresh build draws it for the state at hand.
platform::Screen fresh_display(mission::MissionState state) {
  platform::Screen screen;
  test_support::ScriptedHost host;
  platform::Console console(screen, host);
  display::open_tracking_display(state, console);
  return screen;
}

bool all_colour(const std::vector<PixelDiff>& diffs, std::uint8_t colour) {
  return std::all_of(diffs.begin(), diffs.end(),
                     [colour](const PixelDiff& d) { return d.a == colour; });
}

constexpr std::uint8_t kForeground = 15;  // the anchor dot and the locate circle in "V"

TEST(CommandKeys, CInTheWaitPollRebuildsTheMapWithTheAnchorDotAndNoReadout) {
  const auto spied =
      run_spied(ksc_launch() + std::string(kInFourthWait) + "C{snap c}{wait 55}{snap next}{stop}");
  ASSERT_EQ(spied.moments.size(), 1u);
  const KeyMoment& c = spied.moments[0];
  ASSERT_TRUE(c.after);
  EXPECT_EQ(c.cycles_before, 3);
  // Only the anchor dot at the present point tells the rebuilt map from a fresh one.
  const auto diffs = map_differences(*c.after, fresh_display(c.state_after));
  ASSERT_EQ(diffs.size(), 1u);
  EXPECT_EQ(diffs[0].a, kForeground);
  EXPECT_EQ(c.after->pen_x(), c.state_after.sub_lon_deg);
  EXPECT_EQ(c.after->pen_y(), c.state_after.sub_lat_deg);
  EXPECT_GT(map_differences(c.before, fresh_display(c.state_before)).size(), 5u);  // the track

  // The readout over the map is gone until the next panel update; the row under the map
  // keeps its text.
  const std::string after_c = snap(spied.run, "c");
  EXPECT_EQ(text_row(after_c, 1).substr(0, 9), std::string(9, ' '));
  const std::string next = snap(spied.run, "next");
  EXPECT_EQ(text_row(next, 1).substr(0, 4), "  0 ");
  const std::string position_before = text_row(headless::snapshot_text(c.before), 29).substr(0, 16);
  EXPECT_TRUE(contains(position_before, " N ") || contains(position_before, " S "))
      << position_before;
  EXPECT_EQ(text_row(after_c, 29).substr(0, 16), position_before);
}

TEST(CommandKeys, CInTheStepPollAnchorsAtTheNewPoint) {
  const auto spied = run_spied(ksc_launch() + "Q{cycles 9}C{cycles 1}{stop}");
  ASSERT_EQ(spied.moments.size(), 2u);
  const KeyMoment& c = spied.moments[1];
  ASSERT_TRUE(c.after);
  EXPECT_EQ(c.state_before.step_count, 10);
  // At the next step poll: the fresh map, and on the anchor dot the cycle's line of no
  // length in the colour of orbit 1.
  const auto diffs = map_differences(*c.after, fresh_display(c.state_after));
  ASSERT_EQ(diffs.size(), 1u);
  EXPECT_EQ(diffs[0].a, 9);
  EXPECT_EQ(c.after->pen_x(), c.state_before.sub_lon_deg);
  EXPECT_EQ(c.after->pen_y(), c.state_before.sub_lat_deg);
}

// The same run twice, with L or with a key that does nothing; each run ends at a later "x".
struct LocateRuns {
  SpiedRun with_l;
  SpiedRun without_l;
};
LocateRuns locate_runs(const std::string& before, const std::string& between) {
  return {run_spied(ksc_launch() + before + "L" + between + "x{stop}"),
          run_spied(ksc_launch() + before + "x" + between + "x{stop}")};
}

TEST(CommandKeys, LInTheWaitPollCirclesTheLastPlottedPointAndKeepsTheTrack) {
  const LocateRuns runs = locate_runs(std::string(kInFourthWait), "{wait 70}");
  ASSERT_EQ(runs.with_l.moments.size(), 2u);
  ASSERT_EQ(runs.without_l.moments.size(), 2u);
  const KeyMoment& l = runs.with_l.moments[0];
  ASSERT_TRUE(l.after);
  EXPECT_EQ(l.cycles_before, 3);
  EXPECT_EQ(l.after->pen_x(), l.state_before.sub_lon_deg);
  EXPECT_EQ(l.after->pen_y(), l.state_before.sub_lat_deg);
  EXPECT_EQ(l.state_after.locate_request, 0);
  // A cycle later only the ring tells the two maps apart: the track is whole.
  const auto diffs =
      map_differences(runs.with_l.moments[1].before, runs.without_l.moments[1].before);
  EXPECT_GT(diffs.size(), 10u);
  EXPECT_TRUE(all_colour(diffs, kForeground));
}

TEST(CommandKeys, LInTheStepPollCirclesTheNewPointAndDropsItsSegment) {
  const LocateRuns runs = locate_runs("Q{cycles 9}", "{cycles 2}");
  ASSERT_EQ(runs.with_l.moments.size(), 3u);
  ASSERT_EQ(runs.without_l.moments.size(), 3u);
  const KeyMoment& l = runs.with_l.moments[1];
  ASSERT_TRUE(l.after);
  EXPECT_EQ(l.cycles_before, 9);
  // The step has moved the object before the poll: the circle is centred on the new point.
  EXPECT_EQ(l.state_before.step_count, 10);
  const auto diffs =
      map_differences(runs.with_l.moments[2].before, runs.without_l.moments[2].before);
  EXPECT_TRUE(std::any_of(diffs.begin(), diffs.end(),
                          [](const PixelDiff& d) { return d.a == kForeground; }));
  // Where the run without L has its track segment, the run with L has the bare map.
  EXPECT_TRUE(std::any_of(diffs.begin(), diffs.end(), [](const PixelDiff& d) {
    return d.a != kForeground && d.b != kForeground;
  }));
}

TEST(CommandKeys, MShowsItsMarkerAfterTheReadoutUntilTurnedOff) {
  const auto run = run_script(ksc_launch() +
                              "Q{cycles 1}M{cycles 1}{snap on}{up}{cycles 1}{snap up}M{cycles 1}"
                              "{snap off}{stop}");
  EXPECT_EQ(text_row(snap(run, "on"), 1).substr(0, 9), "  0 M    ");
  EXPECT_EQ(text_row(snap(run, "up"), 1).substr(0, 9), "  10 M   ");
  EXPECT_EQ(text_row(snap(run, "off"), 1).substr(0, 9), "  10     ");
  EXPECT_EQ(run.state.modified_mode, 0);
  EXPECT_EQ(run.state.altitude_change_km, 10);
}

TEST(CommandKeys, RightTenTimesShowsTheInclinationOneDegreeUp) {
  struct Case {
    const char* inclination_answer;
    const char* shown;
  };
  for (const Case& c : {Case{"", " 29.5"}, Case{"28.5", " 29.5"}, Case{"30.04", " 31.0"}}) {
    std::string keys = "Q";
    for (int i = 0; i < 10; ++i) keys += "{cycles 1}{right}";
    test_support::Dialogue d;
    d.orbit = "\n\n" + std::string(c.inclination_answer) + "\n";
    d.mission_time = "m\n0\n0\n0\n";
    d.after = "\n" + keys + "{cycles 1}{snap a}{stop}";
    const auto run = run_script(d.script());
    EXPECT_EQ(text_row(snap(run, "a"), 3).substr(72, 5), c.shown) << c.inclination_answer;
  }
}

TEST(CommandKeys, RLeadsToTheKeySummaryPageThenTheOtherPagesAndTheExitPrompt) {
  struct Case {
    const char* poll;
    const char* keys;
    std::int64_t cycles;
  };
  const Case cases[] = {{"wait poll", "{wait 30}R", 1}, {"step poll", "Q{cycles 3}R", 3}};
  for (const Case& c : cases) {
    const auto run = run_script(ksc_launch() + c.keys + "{snap summary}\n\n\n\n\n\n{snap exit}\n");
    EXPECT_EQ(run.ended_by, headless::EndedBy::program) << c.poll;
    EXPECT_EQ(run.cycles, c.cycles) << c.poll;
    const auto summary = rows_of(snap(run, "summary"));
    EXPECT_EQ(summary.size(), 25u) << c.poll;  // the 80-column text screen
    EXPECT_TRUE(contains(snap(run, "summary"), " Q   for Quick    - compresses time")) << c.poll;
    EXPECT_TRUE(contains(snap(run, "summary"), "Press ENTER to continue")) << c.poll;
    EXPECT_EQ(text_row(snap(run, "exit"), 2), "To exit the program just hit ENTER") << c.poll;
  }
}

TEST(CommandKeys, EShowsTheCreditsRestoresTheLocksAndWaitsFifteenSecondsOrForAKey) {
  struct Case {
    const char* name;
    const char* keys;
    std::int64_t e_at_ms;  // when E is read
  };
  // Quick mode: nine empty step polls of 10 ms each before the one that reads E.
  const Case cases[] = {{"wait poll", "{wait 10}{locks 0x40}{wait 20}E", 30000},
                        {"step poll", "Q{cycles 5}{locks 0x40}{cycles 5}E", 90}};
  for (const Case& c : cases) {
    for (const bool key_after : {false, true}) {
      const std::string after = key_after ? "{wait 3}x" : "";
      const auto run = run_script("{locks 0x00}" + ksc_launch() + c.keys + after);
      const std::string name = std::string(c.name) + (key_after ? ", key" : ", no key");
      EXPECT_EQ(run.ended_by, headless::EndedBy::program) << name;
      EXPECT_EQ(run.exit_status, 0) << name;
      EXPECT_EQ(run.lock, 0x00) << name;
      EXPECT_TRUE(contains(run.final_text, "Thank you for tracking with us today!")) << name;
      EXPECT_EQ(run.elapsed_ms, c.e_at_ms + (key_after ? 3000 : 15000)) << name;
    }
  }
}

TEST(CommandKeys, RLeavesTheLockByteAsTheUserSetIt) {
  const auto run = run_script("{locks 0x00}" + ksc_launch() + "{wait 10}{locks 0x40}{wait 5}R" +
                              std::string(7, '\n'));
  EXPECT_EQ(run.ended_by, headless::EndedBy::program);
  EXPECT_EQ(run.lock, 0x40);
}

}  // namespace
}  // namespace control_test
