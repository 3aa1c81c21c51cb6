// The orbit questions end to end: period or altitude in its three units, the inclination
// line and its default, the answers that give no orbit, and the orbit set up from them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "orbit/ground_track.h"
#include "orbit/orbit_constants.h"
#include "orbit/orbit_relations.h"
#include "support/dialogue.h"

namespace app_test {

using namespace test_support;
namespace {

constexpr std::string_view kPeriodPrompt = "Time Period for One Orbit in Minutes?";
constexpr std::string_view kAltitudeLine = " Orbital Altitude  [160N]";
constexpr std::string_view kUnitPrompt =
    "(Use M for miles N for nautical miles K for KM or nautical Miles) :?";
constexpr std::string_view kNoOrbit = " THAT GIVES NO ORBIT - TRY AGAIN";
constexpr std::string_view kInclinationTooSmall =
    " INCLINATION MUST BE AT LEAST THE STARTING LATITUDE - TRY AGAIN";

std::string answered(std::string_view prompt, std::string_view answer) {
  return answer.empty() ? std::string(prompt) : std::string(prompt) + " " + std::string(answer);
}

// The dialogue hands the answered altitude to the orbit's relations (whose figures the
// orbit tests check), and a launch's first step advances by cos(inclination) both ways.
void expect_orbit_of(const mission::MissionState& s, float altitude_km) {
  const orbit::OrbitRelations r = orbit::orbit_relations_for(altitude_km);
  EXPECT_EQ(s.altitude_km, altitude_km);
  EXPECT_EQ(s.working_altitude_km, altitude_km);
  EXPECT_EQ(s.period_min, r.period_min);
  EXPECT_EQ(s.ground_period_min, r.ground_period_min);
  const double advance = std::cos(double{s.inclination_deg} * std::numbers::pi / 180);
  EXPECT_NEAR(s.orbit_rate_deg, advance, 1e-6);
  EXPECT_EQ(s.ground_rate_deg, s.orbit_rate_deg);
}

// Where the orbit's set-up puts the start for these answers, on a fresh state.
mission::MissionState start_of(float lat_deg, float lon_deg, const std::string& heading,
                               float inclination_deg) {
  mission::MissionState s;
  s.site_lat_deg = lat_deg;
  s.site_lon_deg = lon_deg;
  s.heading = heading;
  s.inclination_deg = inclination_deg;
  orbit::set_up_ground_track(s);
  return s;
}

TEST(AltitudeAnswer, UnitFromTheLastCharacter) {
  struct Case {
    const char* branch;  // the period-or-altitude answer
    const char* answer;
    float km;  // the decimal figure worked by hand, as a single
  };
  const Case cases[] = {
      {"", "", 296.32f},        {"A", "300", 555.6f},          {"x", "300k", 300},
      {"", "100M", 160.9344f},  {"altitude", "200 N", 370.4f}, {"", "160n", 296.32f},
      {"", "1.5E2 K", 150},     {"", "-100K", -100},           {"", "12.5m", 20.1168f},
      {"", "2000 miles", 3704},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.branch + "' '" + c.answer + "'");
    Dialogue d;
    d.orbit = std::string(c.branch) + "\n" + c.answer + "\n\n";
    const auto run = run_dialogue(d);
    expect_orbit_of(run.state, c.km);
    const auto rows = screen_rows(run);
    EXPECT_TRUE(has_rows(rows, {kAltitudeLine, answered(kUnitPrompt, c.answer), ""}))
        << row_list(rows);
    EXPECT_FALSE(has_row(rows, kNoOrbit));
  }
}

TEST(AltitudeAnswer, DefaultGivesTheFiguresOfTheReferenceTable) {
  const auto run = run_dialogue(Dialogue{});
  EXPECT_EQ(run.state.altitude_km, 296.32f);
  EXPECT_NEAR(run.state.period_min, 90.3675, 1e-4);
  EXPECT_NEAR(run.state.ground_period_min, 96.418, 1e-3);
  EXPECT_EQ(run.state.inclination_deg, 28.45f);
}

// "M" alone has no number: 0 statute miles, a surface orbit, which is a real orbit.
TEST(AltitudeAnswer, UnitLetterAloneIsZeroKilometres) {
  Dialogue d;
  d.orbit = "\nM\n\n";
  const auto run = run_dialogue(d);
  EXPECT_EQ(run.state.altitude_km, 0);
  expect_orbit_of(run.state, 0);
  EXPECT_NEAR(run.state.period_min, 84.4, 0.01);
  EXPECT_FALSE(has_row(screen_rows(run), kNoOrbit));
}

TEST(PeriodAnswer, GivesTheAltitudeAndThePeriodComesBackFromIt) {
  struct Case {
    const char* branch;
    const char* period;
  };
  const Case cases[] = {{"p", "90"},    {"Period", "90"}, {"P", "1440"},
                        {"p", "100.5"}, {"pA", "45"},     {"p", "3000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.branch) + " " + c.period);
    Dialogue d;
    d.orbit = std::string(c.branch) + "\n" + c.period + "\n\n";
    const auto run = run_dialogue(d);
    expect_orbit_of(run.state, orbit::altitude_from_period(std::stof(c.period)));
    const auto rows = screen_rows(run);
    EXPECT_TRUE(has_row(rows, answered(kPeriodPrompt, c.period))) << row_list(rows);
    EXPECT_FALSE(has_row(rows, kAltitudeLine));
  }
}

TEST(PeriodAnswer, NinetyMinutesAndTheReferenceOrbit) {
  Dialogue d;
  d.orbit = "p\n90\n\n";
  auto run = run_dialogue(d);
  EXPECT_NEAR(run.state.altitude_km, 278.26, 0.01);
  EXPECT_NEAR(run.state.period_min, 89.99999, 1e-5);
  EXPECT_NE(run.state.period_min, 90);  // recomputed from the altitude, not the answer

  d.orbit = "p\n1440\n\n";
  run = run_dialogue(d);
  EXPECT_EQ(run.state.altitude_km, 35785);
  EXPECT_EQ(run.state.period_min, 1440);
}

// The one altitude whose period is the earth's turn, typed so that it reads back exactly.
std::string altitude_of_an_earth_turn_period() {
  // Every single from 35785 up, one after the other.
  for (float km = 35785; km < 35786; km = std::nextafter(km, 36000.0f)) {  // NOLINT(cert-flp30-c)
    if (orbit::orbit_relations_for(km).period_min == orbit::kEarthTurnMin) {
      char typed[32];
      std::snprintf(typed, sizeof typed, "%.9gK", static_cast<double>(km));
      return typed;
    }
  }
  return "";
}

// Answers with no orbit (no radius, no period, no ground period or no finite relations)
// are refused with a message and asked again; the next answer counts.
TEST(OrbitAnswer, AnswersWithNoOrbitAreAskedAgain) {
  const std::string earth_turn = altitude_of_an_earth_turn_period();
  ASSERT_FALSE(earth_turn.empty());
  struct Case {
    bool period_branch;
    std::string refused;
  };
  const Case cases[] = {
      {true, ""},
      {true, "0"},
      {true, "-5"},
      {true, "1E-30"},
      {true, "1440.0009765625"},
      {false, "-6359K"},
      {false, "-7000K"},
      {false, "-3434"},  // -6359.77 km
      {false, earth_turn},
      {false, "1E30K"},
      {false, "-1E39K"},
      {false, "3E38N"},  // a number of nautical miles beyond the singles in km
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.period_branch ? "period '" : "altitude '") + c.refused + "'");
    Dialogue d;
    d.orbit = c.period_branch ? "p\n" + c.refused + "\n90\n\n" : "\n" + c.refused + "\n300K\n\n";
    const auto run = run_dialogue(d);
    const auto rows = screen_rows(run);
    if (c.period_branch) {
      EXPECT_TRUE(has_rows(
          rows, {answered(kPeriodPrompt, c.refused), kNoOrbit, answered(kPeriodPrompt, "90")}))
          << row_list(rows);
      expect_orbit_of(run.state, orbit::altitude_from_period(90));
    } else {
      EXPECT_TRUE(has_rows(rows, {answered(kUnitPrompt, c.refused), "", kNoOrbit, kAltitudeLine,
                                  answered(kUnitPrompt, "300K")}))
          << row_list(rows);
      expect_orbit_of(run.state, 300);
    }
  }
}

// Negative altitudes above the earth's centre are orbits of the model.
TEST(OrbitAnswer, AltitudesJustAboveTheCentreAreTaken) {
  for (const char* answer : {"-6358.5K", "-3000K"}) {
    SCOPED_TRACE(answer);
    Dialogue d;
    d.orbit = std::string("\n") + answer + "\n\n";
    const auto run = run_dialogue(d);
    EXPECT_EQ(run.state.altitude_km, std::stof(answer));
    expect_orbit_of(run.state, std::stof(answer));
    EXPECT_TRUE(std::isfinite(run.state.ground_period_min));
  }
}

TEST(InclinationLine, ShowsTheLatitudeInFreeFormatTwice) {
  struct Case {
    std::string start;
    std::string_view line;
  };
  const Case cases[] = {
      {"1\n\n", "                    Orbital Inclination (>= 28.45 )[ 28.45 ] :? 60"},
      {"5\n\n", "                    Orbital Inclination (>= 48 )[ 48 ] :? 60"},
      {"6\n\n", "                    Orbital Inclination (>= 5.13 )[ 5.13 ] :? 60"},
      {on_orbit("33,30,S", "0,0,E", "N"),
       "                    Orbital Inclination (>=-33.5 )[-33.5 ] :? 60"},
      {on_orbit("0,30,N", "0,0,E", "N"),
       "                    Orbital Inclination (>= .5 )[ .5 ] :? 60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Dialogue d;
    d.start = c.start;
    d.orbit = "\n\n60\n";
    if (c.start.front() == '7') d.mission_time.clear();
    const auto run = run_dialogue(d);
    const auto rows = screen_rows(run);
    EXPECT_TRUE(has_row(rows, c.line)) << row_list(rows);
    EXPECT_EQ(run.state.inclination_deg, 60);
  }
}

// The inclination and the start on the orbit that follows from it, for several starts.
TEST(Inclination, DefaultAndTheStartOnTheOrbit) {
  struct Case {
    std::string start;
    const char* inclination;
    float lat_deg, lon_deg;
    const char* heading;
    float inclination_deg;
  };
  const Case cases[] = {
      {"1\n\n", "", 28.45f, -80.7f, "S", 28.45f},
      {"1\nn\n", "", 28.45f, -80.7f, "N", 28.45f},
      {"1\n\n", "-28.45", 28.45f, -80.7f, "S", -28.45f},
      {"1\nN\n", "51.6", 28.45f, -80.7f, "N", 51.6f},
      {"2\nN\n", "98", 34.6f, -120.7f, "N", 98},
      {"2\nS\n", "98", 34.6f, -120.7f, "S", 98},
      {"6\n\n", "", 5.13f, -52.43f, "S", 5.13f},
      {"6\n\n", "2E1", 5.13f, -52.43f, "S", 20},
      {"4\nS\n", "-90", 62.88f, 40.55f, "S", -90},
      {on_orbit("33,30,S", "170,0,E", "S"), "", -33.5f, 170, "S", -33.5f},
      {on_orbit("33,30,S", "170,0,E", "N"), "40", -33.5f, 170, "N", 40},
      {on_orbit("33,30,S", "170,0,W", "S"), "-60", -33.5f, -170, "S", -60},
      // The equator with no inclination (0/0): the object starts at its node.
      {on_orbit("0,0,N", "45,0,E", "N"), "", 0, 45, "N", 0},
      {on_orbit("0,0,N", "45,0,W", "S"), "0", 0, -45, "S", 0},
      {on_orbit("0,0,N", "10,0,E", "N"), "30", 0, 10, "N", 30},
      // Any other heading leaves the node where it was, 0 in the first run.
      {on_orbit("20,0,N", "100,0,E", "NORTH"), "45", 20, 100, "NORTH", 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + " inclination '" + c.inclination + "'");
    Dialogue d;
    d.start = c.start;
    d.orbit = std::string("\n\n") + c.inclination + "\n";
    if (c.start.front() == '7') d.mission_time.clear();
    const auto run = run_dialogue(d);
    const mission::MissionState& s = run.state;
    const mission::MissionState g = start_of(c.lat_deg, c.lon_deg, c.heading, c.inclination_deg);
    EXPECT_EQ(s.inclination_deg, c.inclination_deg);
    EXPECT_EQ(s.latitude_ratio, g.latitude_ratio);
    EXPECT_EQ(s.start_phase_deg, g.start_phase_deg);
    EXPECT_EQ(s.node_lon_deg, g.node_lon_deg);
    EXPECT_EQ(s.orbit_rate_deg, g.orbit_rate_deg);
    EXPECT_EQ(s.ground_rate_deg, g.ground_rate_deg);
    EXPECT_TRUE(std::isfinite(s.start_phase_deg) && std::isfinite(s.node_lon_deg));
    EXPECT_GE(s.node_lon_deg, -180);
    EXPECT_LE(s.node_lon_deg, 180);
  }
}

TEST(Inclination, FiguresOfTheReferenceStarts) {
  Dialogue d;
  auto run = run_dialogue(d);
  EXPECT_EQ(run.state.latitude_ratio, 1);
  EXPECT_EQ(run.state.start_phase_deg, 90);
  EXPECT_NEAR(run.state.node_lon_deg, -170.7, 1e-4);
  EXPECT_NEAR(run.state.orbit_rate_deg, 0.87923, 1e-5);

  d.start = "2\nN\n";
  d.orbit = "\n\n98\n";
  run = run_dialogue(d);
  EXPECT_NEAR(run.state.start_phase_deg, 20.6747, 1e-4);
  EXPECT_NEAR(run.state.node_lon_deg, -141.3747, 1e-4);
  d.start = "2\nS\n";
  run = run_dialogue(d);
  EXPECT_NEAR(run.state.node_lon_deg, 79.9747, 1e-4);
}

// An inclination smaller in size than the starting latitude cannot reach it: refused, and
// the line is asked again.
TEST(Inclination, BelowTheStartingLatitudeIsAskedAgain) {
  struct Case {
    std::string start;
    const char* refused;
    std::string_view line;
  };
  const std::string ksc = "                    Orbital Inclination (>= 28.45 )[ 28.45 ] :?";
  const std::string south = "                    Orbital Inclination (>=-33.5 )[-33.5 ] :?";
  const Case cases[] = {
      {"1\n\n", "10", ksc},
      {"1\n\n", "-28.4", ksc},
      {"1\n\n", "28.449", ksc},
      {"5\n\n", "47.9", "                    Orbital Inclination (>= 48 )[ 48 ] :?"},
      {on_orbit("33,30,S", "0,0,E", "N"), "33", south},
      {on_orbit("33,30,S", "0,0,E", "N"), "-33.4", south},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + " " + c.refused);
    Dialogue d;
    d.start = c.start;
    d.orbit = std::string("\n\n") + c.refused + "\n60\n";
    if (c.start.front() == '7') d.mission_time.clear();
    const auto run = run_dialogue(d);
    const auto rows = screen_rows(run);
    EXPECT_TRUE(
        has_rows(rows, {answered(c.line, c.refused), kInclinationTooSmall, answered(c.line, "60")}))
        << row_list(rows);
    EXPECT_EQ(run.state.inclination_deg, 60);
    EXPECT_EQ(run.state.start_phase_deg,
              start_of(run.state.site_lat_deg, run.state.site_lon_deg, run.state.heading, 60)
                  .start_phase_deg);
  }
}

}  // namespace
}  // namespace app_test
