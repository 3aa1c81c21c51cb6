// Altitude keys at the edge of the model: a step that would leave no orbit (the radius gone,
// or a period equal to the earth's turn, which has no ground period) changes nothing, and the
// panel never shows a value that is not a number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "control/key_poll.h"
#include "orbit/orbit_relations.h"
#include "track_runs.h"

namespace control_test {
namespace {

// A working altitude whose period rounds to the earth's turn, 1440.0009765625 minutes.
constexpr float kEarthTurnAltitudeKm = 35785.01953125f;
// During the ascent the keys step the stage altitude; from this cycle on, the orbit's own.
constexpr int kAfterAscent = 92;

TEST(AltitudeLimits, AStepWithoutAnOrbitChangesNothing) {
  struct Case {
    float working_km;
    float step_km;
    bool taken;
  };
  const Case cases[] = {
      {-6259, -100, false},  // exactly minus the earth radius
      {-6258, -100, true},
      {-6350, -10, false},
      {-6348, -10, true},
      {kEarthTurnAltitudeKm - 10, 10, false},
      {kEarthTurnAltitudeKm - 100, 100, false},
      {kEarthTurnAltitudeKm - 10, 100, true},
      {kEarthTurnAltitudeKm + 90, -100, true},
      {35785 - 100, 100, true},  // the reference orbit itself has a ground period
  };
  for (const Case& c : cases) {
    mission::MissionState state;
    state.working_altitude_km = state.altitude_km = c.working_km;
    orbit::update_orbit_relations(state);
    state.altitude_change_km = 50;
    const mission::MissionState before = state;
    control::altitude_step(state, c.step_km);
    const std::string name = std::to_string(c.working_km) + " " + std::to_string(c.step_km);
    const float moved = static_cast<float>(double{c.working_km} + c.step_km);
    EXPECT_EQ(state.working_altitude_km, c.taken ? moved : c.working_km) << name;
    EXPECT_EQ(state.altitude_km, c.taken ? moved : c.working_km) << name;
    EXPECT_EQ(state.altitude_change_km, c.taken ? 50 + c.step_km : 50) << name;
    const float period = c.taken ? orbit::orbit_relations_for(moved).period_min : before.period_min;
    EXPECT_EQ(state.period_min, period) << name;
    EXPECT_TRUE(std::isfinite(state.ground_period_min)) << name;
  }
  EXPECT_EQ(orbit::orbit_relations_for(kEarthTurnAltitudeKm).period_min, 1440.0009765625f);
}

bool shows_a_non_number(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// The keys of a track, one per step poll from cycle `first` on (the Q of cycle 1 first).
std::string keys_from(int first, const std::vector<std::string>& keys, int cycles_after) {
  std::string script = "Q{cycles " + std::to_string(first - 1) + "}";
  for (const std::string& key : keys) script += key + "{cycles 1}";
  return script + "{cycles " + std::to_string(cycles_after) + "}{stop}";
}

TEST(AltitudeLimits, DownSeventyTimesStopsAboveTheEarthsCentreWithAReadablePanel) {
  // After the ascent, from 296.32 km: 66 steps of 100 km are taken, the next four refused;
  // in MODIFIED mode five of 10 km more, then no more.
  std::vector<std::string> keys(70, "{down}");
  keys.push_back("M");
  keys.insert(keys.end(), 10, "{down}");
  const TracedRun traced =
      run_traced(test_support::ksc_launch() + keys_from(kAfterAscent + 1, keys, 20));

  float bottom_km = 296.32f;
  for (int i = 0; i < 66; ++i) bottom_km = static_cast<float>(double{bottom_km} - 100);
  for (int i = 0; i < 5; ++i) bottom_km = static_cast<float>(double{bottom_km} - 10);
  EXPECT_EQ(traced.run.state.altitude_km, bottom_km);
  EXPECT_LT(bottom_km, -6350);
  EXPECT_EQ(traced.run.state.altitude_change_km, -6650);
  for (const TraceRow& row : traced.rows) {
    for (double v : row.values) ASSERT_TRUE(std::isfinite(v)) << "cycle " << row.cycle;
  }
  // The panel as it stands at the bottom.
  EXPECT_TRUE(test_support::contains(traced.run.final_text, "ALTITUDE"));
  EXPECT_FALSE(shows_a_non_number(traced.run.final_text)) << traced.run.final_text;
}

TEST(AltitudeLimits, APeriodOfTheEarthsTurnIsRefusedFromTheDialoguesAltitude) {
  // 35775.01953125 km typed, then MODIFIED mode and Up: the 10 km would give the earth's turn.
  constexpr int k = kAfterAscent;
  const std::string script =
      test_support::ksc_launch(0, "35775.01953125K") + keys_from(k, {"M", "{up}", "M", "{up}"}, 6);
  const TracedRun traced = run_traced(script);
  const auto rows = traced.rows_of_run(1);
  ASSERT_GE(rows.size(), static_cast<std::size_t>(k + 3));
  EXPECT_EQ(static_cast<float>(traced.value(rows[k], "altitude_km")), 35775.01953125f);
  EXPECT_EQ(traced.value(rows[k], "altitude_change_km"), 0);
  EXPECT_EQ(traced.value(rows[k + 2], "altitude_change_km"), 100);
}

}  // namespace
}  // namespace control_test
