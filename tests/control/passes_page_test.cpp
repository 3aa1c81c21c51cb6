// The passes page (P) from the user's side: its questions and their defaults, bad answers
// asked again, what it lists, and the track it goes back to.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "display/sky_overlay.h"
#include "headless/temp_dir.h"
#include "hosts/headless/headless_run.h"
#include "hosts/pass_csv/pass_csv.h"
#include "hosts/script/civil_time.h"
#include "hosts/script/end_line.h"
#include "hosts/script/key_script.h"
#include "hosts/script/script_host.h"
#include "platform/screen.h"
#include "support/dialogue.h"
#include "support/forwarding_host.h"
#include "track_runs.h"

namespace control_test {
namespace {

using test_support::rows_of;

// An on-orbit start over KSC in a 400 km orbit of 51.6 degrees; the track's keys follow.
std::string over_ksc(std::string_view altitude = "400K") {
  return test_support::on_orbit("28,27,N", "80,42,W", "N") + "\n" + std::string(altitude) +
         "\n51.6\n\n\n";
}

// P and then the answers, a second apart, so that a snapshot after them shows the screen the
// last one leads to.
std::string passes_key(std::initializer_list<std::string_view> answers) {
  std::string keys = "P{wait 1}";
  for (const std::string_view answer : answers) keys += std::string(answer) + "\n{wait 1}";
  return keys;
}

struct PassesRun {
  headless::HeadlessRun run;
  std::string csv;  // the --passes file
};

PassesRun run_with_passes(std::string_view script) {
  headless_test::TempDir dir;
  headless::Options options;
  options.now = script::parse_civil_time(kStartTime);
  options.passes_path = dir.path() / "passes.csv";
  PassesRun result{headless::run_headless(options, script), {}};
  std::ostringstream text;
  text << std::ifstream(*options.passes_path, std::ios::binary).rdbuf();
  result.csv = text.str();
  return result;
}

std::vector<std::string> snapshot_rows(const headless::HeadlessRun& run, std::string_view name) {
  for (const script::SnapshotText& snap : run.snapshots) {
    if (snap.name == name) {
      std::vector<std::string> rows = rows_of(snap.text);
      while (!rows.empty() && rows.back().empty()) rows.pop_back();
      return rows;
    }
  }
  ADD_FAILURE() << "no snapshot " << name;
  return {};
}

std::string header_line() {
  return std::string(pass_csv::kPassCsvHeader) + "\n";
}

TEST(PassesPage, AsksAgainForBadAnswersAndOffersTheStartThenThePreviousAnswers) {
  const std::string script = test_support::ksc_launch() + "{cycles 2}" +
                             passes_key({"north", "95", "", "-200", "12,3", "", "1e99", "-5"}) +
                             "{snap first}" + "\n{wait 1}x" + "{cycles 1}" +
                             passes_key({"51.5", "-0.25", "1e2"}) + "x{cycles 1}" +
                             passes_key({"", ""}) + "{snap again}\n{wait 1}x{cycles 1}";
  const PassesRun passes = run_with_passes(script);
  const std::vector<std::string> first = {
      " PASSES OVERHEAD",
      "",
      " OBSERVER LATITUDE (DEG, + NORTH) [28.45]? north",
      "Redo from start",
      " OBSERVER LATITUDE (DEG, + NORTH) [28.45]? 95",
      " LATITUDE MUST BE FROM -90 TO 90 - TRY AGAIN",
      " OBSERVER LATITUDE (DEG, + NORTH) [28.45]?",
      " OBSERVER LONGITUDE (DEG, + EAST) [-80.7]? -200",
      " LONGITUDE MUST BE FROM -180 TO 180 - TRY AGAIN",
      " OBSERVER LONGITUDE (DEG, + EAST) [-80.7]? 12,3",
      "Redo from start",
      " OBSERVER LONGITUDE (DEG, + EAST) [-80.7]?",
      " MINIMUM ELEVATION (DEG) [10]? 1e99",
      "Overflow",
      "Redo from start",
      " MINIMUM ELEVATION (DEG) [10]? -5",
      " MINIMUM ELEVATION MUST BE 0 OR MORE - TRY AGAIN",
      " MINIMUM ELEVATION (DEG) [10]?",
  };
  EXPECT_EQ(snapshot_rows(passes.run, "first"), first);
  // A minimum elevation of 100 is taken, and lists nothing; Enter keeps each answer.
  const std::vector<std::string> again = {
      " PASSES OVERHEAD",
      "",
      " OBSERVER LATITUDE (DEG, + NORTH) [51.5]?",
      " OBSERVER LONGITUDE (DEG, + EAST) [-.25]?",
      " MINIMUM ELEVATION (DEG) [100]?",
  };
  EXPECT_EQ(snapshot_rows(passes.run, "again"), again);
  // Enter three times kept the answers, where a numeric question would have taken 0.
  const mission::MissionState& state = passes.run.state;
  EXPECT_TRUE(state.observer_chosen);
  EXPECT_EQ(state.observer_lat_deg, 51.5f);
  EXPECT_EQ(state.observer_lon_deg, -0.25f);
  EXPECT_EQ(state.min_elevation_deg, 100.0f);
  // Three lists shown: the first over KSC, the others empty.
  const std::vector<std::string> rows = rows_of(passes.csv);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], pass_csv::kPassCsvHeader);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_TRUE(rows[i].starts_with("28.45,-80.70,10.00,")) << rows[i];
  }
}

// A start typed east of 180 degrees is offered as the meridian it stands for.
TEST(PassesPage, OffersAStartBeyondTheDateLineWithinRange) {
  const std::string script = test_support::on_orbit("20,0,N", "200,30,E", "N") +
                             "\n400K\n51.6\n\n\n{cycles 1}" + passes_key({""}) + "{snap asked}";
  const std::vector<std::string> rows = snapshot_rows(run_with_passes(script).run, "asked");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), " OBSERVER LONGITUDE (DEG, + EAST) [-159.5]?");
}

struct ScreenRun {
  std::map<std::string, platform::Screen> snaps;
  mission::MissionState state;
};

ScreenRun run_with_screens(const std::string& keys) {
  ScreenRun out;
  script::ScriptHost host(script::parse_key_script(keys), *script::parse_civil_time(kStartTime),
                          [&out](const std::string& name, const platform::Screen& screen) {
                            out.snaps.insert_or_assign(name, screen);
                          });
  script::run_scripted(host, [&] { return app::run_program(host, out.state); });
  return out;
}

bool same_pixels(const platform::Screen& a, const platform::Screen& b) {
  return std::ranges::equal(a.pixels(), b.pixels());
}

// The page leaves the track's screen as it stood: the map with its track and locate circle,
// the panel (in Slow mode its last row too, written again only at the next step), the mode
// with its viewport and window, and the pen, so that the next line joins the last. Only the
// overlay follows the answers: a minimum elevation of 5 moves the footprint's inner ring.
TEST(PassesPage, GoesBackToTheTrackAsItStood) {
  struct Case {
    const char* what;
    std::string to_track;
    bool slow;  // polled in Slow mode's wait: nothing is drawn before the next poll
  };
  test_support::Dialogue cga;
  cga.display = "C\n";
  cga.after = "\nfq{cycles 40}";
  const Case cases[] = {
      {"Slow mode after a catch-up, with the footprint and the night",
       "1" + std::string(11, '\n') + "fn{wait 2}", true},
      {"Quick mode on the CGA display, with the footprint", cga.script(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenRun plain = run_with_screens(c.to_track + "{snap before}x{snap after}{stop}");
    const ScreenRun paged =
        run_with_screens(c.to_track + "{snap before}" + passes_key({"", "", "5"}) +
                         "{snap list}x{snap after}{stop}");
    const platform::Screen& before = paged.snaps.at("before");
    const platform::Screen& after = paged.snaps.at("after");
    const platform::Screen& list = paged.snaps.at("list");
    ASSERT_EQ(list.mode(), platform::VideoMode::text80x25);
    EXPECT_GT(after.generation(), list.generation());  // a new frame for the hosts

    // The same cycles as the run without the page, and what they drew.
    EXPECT_EQ(paged.state.step_count, plain.state.step_count);
    EXPECT_EQ(after.mode(), before.mode());
    EXPECT_TRUE(same_pixels(after, plain.snaps.at("after")));
    EXPECT_EQ(after.text_rows(), plain.snaps.at("after").text_rows());
    if (c.slow) {
      EXPECT_TRUE(same_pixels(after, before));
      EXPECT_EQ(after.text_rows(), before.text_rows());
    }

    // The overlay for the new answers, around the point last plotted.
    EXPECT_NE(after.overlay().pixels(), before.overlay().pixels());
    mission::MissionState drawn = paged.state;
    drawn.sub_lon_deg = static_cast<float>(after.pen_x());
    drawn.sub_lat_deg = static_cast<float>(after.pen_y());
    platform::Screen fresh = after;
    fresh.clear_overlay();
    display::update_sky_overlay(drawn, fresh);
    EXPECT_EQ(after.overlay().pixels(), fresh.overlay().pixels());
    EXPECT_EQ(after.overlay().text(), fresh.overlay().text());
  }
}

// Records each phase the program tells, with the screen's mode at the next keyboard call.
class PhaseHost final : public test_support::ForwardingHost {
 public:
  using ForwardingHost::ForwardingHost;
  struct Told {
    platform::ProgramPhase phase;
    std::optional<platform::VideoMode> mode;
    friend bool operator==(const Told&, const Told&) = default;
  };

  void phase_changed(platform::ProgramPhase phase) override {
    told.push_back({phase, std::nullopt});
    ForwardingHost::phase_changed(phase);
  }
  std::optional<platform::Key> poll_key(const platform::Screen& screen) override {
    note(screen);
    return ForwardingHost::poll_key(screen);
  }
  platform::Key read_key(const platform::Screen& screen) override {
    note(screen);
    return ForwardingHost::read_key(screen);
  }

  std::vector<Told> told;

 private:
  void note(const platform::Screen& screen) {
    if (!told.empty() && !told.back().mode) told.back().mode = screen.mode();
  }
};

// The hosts say what is shown outside the screen (the window's title, the page's status
// line and key bar): the passes page while it is shown, the track again once it is back.
TEST(PassesPage, TellsTheHostItsPhaseAndTheTrackingPhaseAfterIt) {
  script::ScriptHost scripted(
      script::parse_key_script(over_ksc() + "{cycles 2}" + passes_key({"", "", ""}) +
                               "x{cycles 2}{stop}"),
      *script::parse_civil_time(kStartTime));
  PhaseHost host(scripted);
  mission::MissionState state;
  script::run_scripted(scripted, [&] { return app::run_program(host, state); });
  using platform::ProgramPhase;
  using platform::VideoMode;
  const std::vector<PhaseHost::Told> expected = {{ProgramPhase::dialogue, VideoMode::text80x25},
                                                 {ProgramPhase::tracking, VideoMode::vga640x480},
                                                 {ProgramPhase::passes, VideoMode::text80x25},
                                                 {ProgramPhase::tracking, VideoMode::vga640x480}};
  EXPECT_EQ(host.told, expected);
}

// The page takes no step and moves no step: a run with it has the states of a run with a
// key that does nothing in its place, but the page's answers, and the Slow-mode steps when
// they were due.
TEST(PassesPage, LeavesTheTrackingCyclesAsTheyWere) {
  const std::string before = over_ksc() + "{cycles 3}";
  const std::string after = "{cycles 2}S";  // a key that changes nothing in Slow mode
  const TracedRun plain = run_traced(before + "x" + after);
  const TracedRun paged = run_traced(before + passes_key({"0", "0", "5"}) + "x" + after);
  ASSERT_GE(plain.rows.size(), 5u);
  ASSERT_EQ(paged.rows.size(), plain.rows.size());
  const std::vector<std::string> answers = {"observer_lat_deg", "observer_lon_deg",
                                            "min_elevation_deg"};
  for (std::size_t r = 0; r < paged.rows.size(); ++r) {
    for (std::size_t c = 0; c < paged.columns.size(); ++c) {
      if (std::ranges::find(answers, paged.columns[c]) != answers.end()) continue;
      EXPECT_EQ(paged.rows[r].values[c], plain.rows[r].values[c])
          << "cycle " << r + 1 << " " << paged.columns[c];
    }
  }
  EXPECT_EQ(paged.value(paged.rows.back(), "min_elevation_deg"), 5);
}

// What the list says when it has no ordinary passes, on the screen and in the file.
TEST(PassesPage, SaysWhyNothingIsListed) {
  struct Case {
    const char* what;
    std::string script;
    std::string line;
    bool csv_row;  // one pass row in the file
  };
  const Case cases[] = {
      {"a minimum elevation of 90", over_ksc() + "{cycles 1}" + passes_key({"", "", "90"}),
       " NO PASSES IN THE NEXT 24 HOURS", false},
      {"an observer out of the track's reach",
       over_ksc() + "{cycles 1}" + passes_key({"-80", "", ""}), " NO PASSES IN THE NEXT 24 HOURS",
       false},
      {"an orbit below the surface",
       over_ksc("100K") + "{cycles 1}{down}{down}{wait 1}" + passes_key({"", "", ""}),
       " NO ORBIT: THE OBJECT IS AT OR BELOW THE EARTH'S SURFACE", false},
      {"a geostationary object overhead",
       test_support::on_orbit("0,0,N", "0,0,E", "N") + "\n35785K\n0\n\n\n{cycles 1}" +
           passes_key({"", "", ""}),
       " THE OBJECT NEVER SETS OVER THIS OBSERVER IN THE NEXT 24 HOURS", true},
  };
  for (const Case& c : cases) {
    const PassesRun passes = run_with_passes(c.script + "{snap list}");
    const std::vector<std::string> rows = snapshot_rows(passes.run, "list");
    EXPECT_NE(std::ranges::find(rows, c.line), rows.end()) << c.what;
    ASSERT_FALSE(rows.empty()) << c.what;
    EXPECT_EQ(rows.back(), " HIT ANY KEY TO RETURN TO THE TRACK") << c.what;
    for (const std::string& row : rows) {
      EXPECT_EQ(row.find("nan"), std::string::npos) << c.what << ": " << row;
      EXPECT_EQ(row.find("NAN"), std::string::npos) << c.what << ": " << row;
    }
    if (c.csv_row) {
      const std::vector<std::string> csv = rows_of(passes.csv);
      ASSERT_EQ(csv.size(), 2u) << c.what;  // the header and the row
      EXPECT_EQ(csv[1].find("nan"), std::string::npos) << csv[1];
      EXPECT_TRUE(csv[1].starts_with("0.00,0.00,10.00,,,")) << csv[1];
      EXPECT_TRUE(csv[1].ends_with(",,,1,model,,")) << csv[1];
    } else {
      EXPECT_EQ(passes.csv, header_line()) << c.what;
    }
  }
}

// The dialogue takes any inclination. One far beyond any orbit's winds the track's latitude
// round the globe many times a minute: its list is cut short at a day's most passes, or
// where its bounded work runs out, and says so in the page's style; the page then goes
// back to the track.
TEST(PassesPage, ATrackNoOrbitMakesIsListedCutShort) {
  struct Case {
    const char* min_elevation;
    std::size_t csv_rows;   // after the header
    const char* last_line;  // a pattern
  };
  const Case cases[] = {
      {"", sky::kMaxPassesPerDay, R"( LIST CUT SHORT AT 20-Dec-2026 03:\d\d:\d\d)"},
      {"89.9", 0, R"( NO PASSES UNTIL 20-Dec-2026 \d\d:\d\d:\d\d, WHERE THE LIST IS CUT SHORT)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.min_elevation);
    std::string script = test_support::on_orbit("28,27,N", "80,42,W", "N") +
                         "\n400K\n1e30\n\n\n{cycles 1}" + passes_key({"", "", c.min_elevation});
    constexpr int kPages = 8;  // more than the list takes
    for (int page = 0; page < kPages; ++page) script += "{snap p" + std::to_string(page) + "}x";
    const PassesRun passes = run_with_passes(script + "{snap back}{stop}");
    EXPECT_EQ(rows_of(passes.csv).size(), c.csv_rows + 1);
    std::vector<std::string> last_page;
    for (int page = 0; page < kPages && last_page.empty(); ++page) {
      std::vector<std::string> rows = snapshot_rows(passes.run, "p" + std::to_string(page));
      ASSERT_FALSE(rows.empty());
      for (const std::string& row : rows) EXPECT_LE(row.size(), 79u) << row;
      if (rows.back() == " HIT ANY KEY TO RETURN TO THE TRACK") last_page = std::move(rows);
    }
    ASSERT_FALSE(last_page.empty());
    last_page.pop_back();
    while (!last_page.empty() && last_page.back().empty()) last_page.pop_back();
    ASSERT_FALSE(last_page.empty());
    const std::string& cut = last_page.back();
    EXPECT_TRUE(std::regex_match(cut, std::regex(c.last_line))) << cut;
    EXPECT_EQ(snapshot_rows(passes.run, "back").at(1).substr(72), "INCLIN.");
  }
}

// Seconds of a CSV time, 2026-12-21T14:03:22Z, from the start of its month.
double month_seconds(std::string_view iso) {
  const auto number = [iso](std::size_t at) { return std::stoi(std::string(iso.substr(at, 2))); };
  return ((number(8) * 24.0 + number(11)) * 60 + number(14)) * 60 + number(17);
}

// The highest points' times of a passes file's rows (its sixth column), in its month's
// seconds.
std::vector<double> highest_times(const std::string& csv) {
  std::vector<double> times;
  for (const std::string& row : rows_of(csv)) {
    if (row.empty() || row.starts_with("observer")) continue;
    std::size_t at = 0;
    for (int column = 0; column < 5; ++column) at = row.find(',', at) + 1;
    times.push_back(month_seconds(std::string_view(row).substr(at, 20)));
  }
  return times;
}

TEST(PassesPage, DuringTheAscentFollowsTheOrbitClimbedTo) {
  // A list in the ascent's twentieth minute, at a stage's low altitude, and one in another
  // run of the same track after the ascent: the passes both span come at the same times,
  // to a few minutes. A stage's orbit held for a day would list other passes, or none.
  const std::string launch = test_support::ksc_launch();
  const std::vector<double> during =
      highest_times(run_with_passes(launch + "{cycles 20}" + passes_key({"", "", ""})).csv);
  const std::vector<double> after =
      highest_times(run_with_passes(launch + "{cycles 100}" + passes_key({"", "", ""})).csv);
  ASSERT_FALSE(during.empty());
  ASSERT_FALSE(after.empty());
  constexpr double kFirstSpanS = 24 * 3600.0 - 80 * 60.0;  // the first list's span, after
  std::size_t compared = 0;
  for (const double time : after) {
    if (time > after.front() + kFirstSpanS - 3600) break;
    ++compared;
    const bool matched =
        std::ranges::any_of(during, [time](double other) { return std::abs(time - other) < 300; });
    EXPECT_TRUE(matched) << "a pass at " << time << " s of the month is not in the first list";
  }
  EXPECT_GE(compared, 1u);
}

}  // namespace
}  // namespace control_test
