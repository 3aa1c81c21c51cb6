// Whole tracks, cycle by cycle: the trace of a headless run against the separate reference
// computation, for several sites, headings, orbits, catch-ups and key sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "reference_track.h"
#include "track_runs.h"

namespace control_test {
namespace {

struct Site {
  const char* menu_answer;
  float lat_deg;
  float lon_deg;
};
constexpr Site kKsc{"1", 28.45f, -80.7f};
constexpr Site kVandenberg{"2", 34.6f, -120.7f};
constexpr Site kTyurtam{"3", 45.9f, 63.3f};
constexpr Site kKourou{"6", 5.13f, -52.43f};

const float kDefaultAltitudeKm = static_cast<float>(160.0 * double{1.852f});

struct TrackCase {
  const char* name;
  std::string dialogue;  // from the menu through the start answer
  RefTrack start;
  std::vector<ScheduledKey> keys;
  int cycles;
  std::string track_keys = {};  // when set, typed as it is instead of the keys' own script
};

// A launch with the typed mission time; the answers as the user types them.
std::string launch(const Site& site, const char* heading, const std::string& orbit_answers,
                   const char* inclination, int met_min) {
  return std::string(site.menu_answer) + "\n" + heading + "\n" + orbit_answers + inclination +
         "\nM\n0\n0\n" + std::to_string(met_min) + "\n\n\n";
}
const std::string kAltitudeDefault = "\n\n";
std::string altitude(const char* answer) {
  return "\n" + std::string(answer) + "\n";
}
std::string period(const char* answer) {
  return "P\n" + std::string(answer) + "\n";
}

RefTrack from_site(const Site& site, const char* heading, float altitude_km, float inclination_deg,
                   int met_min = 0) {
  return ref_start(site.lat_deg, site.lon_deg, heading, altitude_km, inclination_deg, false,
                   static_cast<float>(met_min));
}

ScheduledKey step_key(int cycle, RefKey key) {
  return {cycle, Poll::step, key};
}
ScheduledKey wait_key(int cycle, RefKey key) {
  return {cycle, Poll::wait, key};
}

// Quick mode from the first cycle's step poll on, then the given keys.
std::vector<ScheduledKey> quick(std::vector<ScheduledKey> keys) {
  keys.insert(keys.begin(), step_key(1, RefKey::quick));
  return keys;
}

std::vector<TrackCase> track_cases() {
  using K = RefKey;
  std::vector<TrackCase> cases;
  cases.push_back({"ksc default orbit south", launch(kKsc, "", kAltitudeDefault, "", 0),
                   from_site(kKsc, "S", kDefaultAltitudeKm, 0), quick({}), 200});
  cases.push_back({"ksc 300 km north 51.6", launch(kKsc, "N", altitude("300K"), "51.6", 0),
                   from_site(kKsc, "N", 300, 51.6f), quick({}), 200});
  cases.push_back({"vandenberg north polar", launch(kVandenberg, "N", kAltitudeDefault, "98", 0),
                   from_site(kVandenberg, "N", kDefaultAltitudeKm, 98), quick({}), 150});
  cases.push_back({"vandenberg south, a 90-minute period",
                   launch(kVandenberg, "S", period("90"), "98", 0),
                   from_site(kVandenberg, "S", ref_altitude_from_period(90), 98), quick({}), 150});
  cases.push_back({"tyurtam 200 statute miles", launch(kTyurtam, "S", altitude("200M"), "65", 0),
                   from_site(kTyurtam, "S", static_cast<float>(200 * double{1.609344f}), 65),
                   quick({}), 150});
  cases.push_back({"kourou 1000 km north", launch(kKourou, "N", altitude("1000K"), "7", 0),
                   from_site(kKourou, "N", 1000, 7), quick({}), 150});
  cases.push_back({"a launch still to come", launch(kKsc, "S", kAltitudeDefault, "", -5),
                   from_site(kKsc, "S", kDefaultAltitudeKm, 0, -5), quick({}), 30});
  cases.push_back({"on orbit", "7\n28,27,N\n80,42,W\nN\n\n300K\n40\n\n\n",
                   ref_start(static_cast<float>(28 + 27 / 60.0),
                             static_cast<float>(-(80 + 42 / 60.0)), "N", 300, 40, true, 0),
                   quick({step_key(20, K::up), step_key(21, K::modified), step_key(22, K::down)}),
                   60});

  // Catch-ups: no key is read until they end, then Slow mode.
  cases.push_back({"catch-up of 100 minutes",
                   launch(kKsc, "S", kAltitudeDefault, "", 100),
                   from_site(kKsc, "S", kDefaultAltitudeKm, 0, 100),
                   {},
                   105});
  cases.push_back({"catch-up of ten days",
                   launch(kVandenberg, "N", altitude("700K"), "98", 14400),
                   from_site(kVandenberg, "N", 700, 98, 14400),
                   {},
                   14402});
  cases.push_back({"keys typed during a catch-up wait for its end",
                   launch(kKsc, "S", kAltitudeDefault, "", 30),
                   from_site(kKsc, "S", kDefaultAltitudeKm, 0, 30),
                   {step_key(31, K::up), wait_key(32, K::modified), wait_key(32, K::down),
                    wait_key(32, K::quick)},
                   60,
                   "{up}M{down}Q{cycles 31}{stop}"});
  cases.push_back({"launch time taken as midnight today",
                   std::string(kKsc.menu_answer) + std::string(10, '\n'),
                   from_site(kKsc, "S", kDefaultAltitudeKm, 0, 3 * 60 - 8),
                   {},
                   175});

  // Key sequences on the default orbit.
  cases.push_back({"up and down, 100 km steps", launch(kKsc, "S", kAltitudeDefault, "", 0),
                   from_site(kKsc, "S", kDefaultAltitudeKm, 0),
                   quick({step_key(5, K::up), step_key(30, K::down), step_key(46, K::up),
                          step_key(100, K::up), step_key(101, K::up), step_key(120, K::down)}),
                   140});
  cases.push_back({"up and down in MODIFIED mode", launch(kKsc, "S", kAltitudeDefault, "", 0),
                   from_site(kKsc, "S", kDefaultAltitudeKm, 0),
                   quick({step_key(3, K::modified), step_key(10, K::up), step_key(95, K::up),
                          step_key(96, K::down), step_key(97, K::down), step_key(98, K::modified),
                          step_key(99, K::down)}),
                   120});
  cases.push_back({"300 km, Up in cycle 30", launch(kKsc, "S", altitude("300K"), "", 0),
                   from_site(kKsc, "S", 300, 0), quick({step_key(30, K::up)}), 100});
  cases.push_back({"inclination steps", launch(kKsc, "S", kAltitudeDefault, "", 0),
                   from_site(kKsc, "S", kDefaultAltitudeKm, 0),
                   quick({step_key(2, K::right), step_key(3, K::right), step_key(4, K::right),
                          step_key(60, K::left), step_key(61, K::left)}),
                   100});
  cases.push_back({"rebuilds at the shown stage changes",
                   launch(kKsc, "S", kAltitudeDefault, "", 0),
                   from_site(kKsc, "S", kDefaultAltitudeKm, 0),
                   quick({step_key(21, K::clear), step_key(30, K::clear), step_key(39, K::clear),
                          step_key(60, K::clear)}),
                   70});
  cases.push_back({"slow and quick again", launch(kKsc, "S", kAltitudeDefault, "", 0),
                   from_site(kKsc, "S", kDefaultAltitudeKm, 0),
                   quick({step_key(40, K::slow), wait_key(42, K::up), wait_key(43, K::quick),
                          step_key(50, K::down)}),
                   60});
  return cases;
}

TEST(TrackTrace, EveryCycleMatchesTheReference) {
  for (const TrackCase& c : track_cases()) {
    const std::string keys = c.track_keys.empty() ? track_script(c.keys, c.cycles) : c.track_keys;
    const TracedRun traced = run_traced(c.dialogue + keys);
    EXPECT_EQ(first_difference(traced, 1, c.start, c.keys, c.cycles), "") << c.name;
  }
}

// The figures the model's description gives, read off the trace itself.
TEST(TrackTrace, CatchUpOfOneHundredMinutesEndsAtOneHundredAndEight) {
  const auto cases = track_cases();
  const auto found = std::find_if(cases.begin(), cases.end(), [](const TrackCase& t) {
    return std::string_view(t.name) == "catch-up of 100 minutes";
  });
  ASSERT_NE(found, cases.end());
  const TrackCase& c = *found;
  const TracedRun traced = run_traced(c.dialogue + track_script(c.keys, c.cycles));
  const auto rows = traced.rows_of_run(1);
  ASSERT_GE(rows.size(), 101u);
  for (int cycle = 1; cycle < 100; ++cycle) {
    EXPECT_EQ(traced.value(rows[cycle - 1], "catching_up"), 1) << cycle;
    EXPECT_EQ(traced.value(rows[cycle - 1], "met_minute") +
                  60 * traced.value(rows[cycle - 1], "met_hour"),
              cycle - 1);
  }
  const TraceRow& last = rows[99];
  EXPECT_EQ(traced.value(last, "step_count"), 108);
  EXPECT_EQ(traced.value(last, "met_total_min"), 108);
  EXPECT_EQ(traced.value(last, "quick_mode"), 0);
  EXPECT_EQ(traced.value(last, "catching_up"), 0);
  const TraceRow& next = rows[100];
  EXPECT_EQ(traced.value(next, "met_day"), 0);
  EXPECT_EQ(traced.value(next, "met_hour"), 1);
  EXPECT_EQ(traced.value(next, "met_minute"), 48);
}

TEST(TrackTrace, AltitudeKeysDuringTheFiftyKilometreStageGiveOneHundredFifty) {
  struct Case {
    int cycle;
    float altitude_km;
  };
  const float default_km = kDefaultAltitudeKm;
  const Case cases[] = {{1, default_km + 100},
                        {2, 150},
                        {12, 150},
                        {22, 150},
                        {23, static_cast<float>(0.25 * default_km) + 100}};
  for (const Case& c : cases) {
    // Cycle 1 has only its step poll, which would otherwise take the Q.
    const ScheduledKey up = step_key(c.cycle, RefKey::up);
    const std::vector<ScheduledKey> keys = c.cycle == 1 ? std::vector{up} : quick({up});
    const TracedRun traced =
        run_traced(launch(kKsc, "S", kAltitudeDefault, "", 0) + track_script(keys, c.cycle));
    const auto rows = traced.rows_of_run(1);
    ASSERT_GE(rows.size(), static_cast<std::size_t>(c.cycle)) << c.cycle;
    EXPECT_EQ(static_cast<float>(traced.value(rows[c.cycle - 1], "altitude_km")), c.altitude_km)
        << c.cycle;
    EXPECT_EQ(traced.value(rows[c.cycle - 1], "altitude_change_km"), 100) << c.cycle;
  }
}

}  // namespace
}  // namespace control_test
