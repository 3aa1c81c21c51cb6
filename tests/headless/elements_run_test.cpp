// The runner with --elements: the object's on-orbit answers typed on the real program's
// screen ahead of the key script, the state they give, and every refusal before anything
// is written.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "headless/temp_dir.h"
#include "hosts/headless/headless_run.h"
#include "hosts/script/civil_time.h"

namespace headless {
namespace {

namespace fs = std::filesystem;

const fs::path kSets = fs::path(ZNQ_SOURCE_DIR) / "tests/headless/elements/sets.tle";
// The space station's set is from 2008-09-20 12:25:40 UTC.
constexpr char kIssDayAfter[] = "2008-09-21T20:00:00";
constexpr double kMinute = 1.0 / 60.0;
// The screen at the display question, which the script answers with the start prompt,
// then two cycles of the track.
constexpr char kTrackAfterAnswers[] = "{snap answers}\n\n{cycles 2}{stop}";

Options with_elements(const char* now, std::string object = "", fs::path file = kSets) {
  Options options;
  options.now = script::parse_civil_time(now);
  options.zone = [](const platform::ClockReading&) { return std::int32_t{0}; };
  options.elements_path = std::move(file);
  options.object = std::move(object);
  return options;
}

TEST(ElementsRun, TheAnswersAreTypedVisiblyAndTheKeyScriptGoesOnAfterThem) {
  // The point below checked against python3-sgp4 (Vallado's SGP4): 11 deg 11.77 min S,
  // 69 deg 17.96 min W, going north; 1440 / 15.72125391 = 91.596 minutes.
  for (const std::string object : {"", "zarya", "25544"}) {
    const HeadlessRun run = run_headless(with_elements(kIssDayAfter, object), kTrackAfterAnswers);
    EXPECT_EQ(run.object_line, "ISS (ZARYA): elements 1.3 days old") << object;
    ASSERT_EQ(run.snapshots.size(), 1U) << object;
    const std::string& screen = run.snapshots[0].text;
    for (const char* typed : {"number? 7\n", "? 11,12,S\n", "? 69,18,W\n", "(N/S):? N\n",
                              "(P or [A])? P\n", "Minutes? 91.60\n", "] :? 51.64\n"}) {
      EXPECT_NE(screen.find(typed), std::string::npos) << object << ": " << typed;
    }
    EXPECT_NEAR(run.state.site_lat_deg, -(11 + 12 * kMinute), 1e-5) << object;
    EXPECT_NEAR(run.state.site_lon_deg, -(69 + 18 * kMinute), 1e-5) << object;
    EXPECT_EQ(run.state.heading, "N") << object;
    EXPECT_NEAR(run.state.period_min, 91.60, 1e-4) << object;
    EXPECT_NEAR(run.state.inclination_deg, 51.64, 1e-5) << object;
    EXPECT_EQ(run.cycles, 2) << object;
  }
}

TEST(ElementsRun, TheLatitudeTypedStaysWithinTheInclinationsReach) {
  // At 21:58 UTC the station is near its northern turning point, 51.80 degrees geodetic,
  // beyond the 51.64 the circular orbit reaches: the answer is held at 51 deg 38 min.
  const HeadlessRun run = run_headless(with_elements("2008-09-21T21:58:00"), kTrackAfterAnswers);
  ASSERT_EQ(run.snapshots.size(), 1U);
  EXPECT_NE(run.snapshots[0].text.find("? 51,38,N\n"), std::string::npos);
  EXPECT_LE(run.state.site_lat_deg, run.state.inclination_deg);
  EXPECT_TRUE(std::isfinite(run.state.sub_lat_deg));
  EXPECT_TRUE(std::isfinite(run.state.start_phase_deg));
  EXPECT_EQ(run.cycles, 2);
}

TEST(ElementsRun, OldElementsAreUsedAndSaidToBeOld) {
  const HeadlessRun run = run_headless(with_elements("2008-11-01T12:00:00"), kTrackAfterAnswers);
  EXPECT_EQ(run.object_line,
            "ISS (ZARYA): elements 42.0 days old (old: more than 30 days, the start may be far "
            "off)");
  EXPECT_EQ(run.cycles, 2);
}

TEST(ElementsRun, BadElementsAreRefusedBeforeAnythingIsWritten) {
  headless_test::TempDir dir;
  const std::string iss1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
  const std::string iss2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
  const auto file = [&dir](const std::string& name, const std::string& text) {
    std::ofstream(dir.path() / name, std::ios::binary) << text;
    return dir.path() / name;
  };
  struct Case {
    const char* what;
    Options options;
    std::string message;  // a part of it
  };
  const Case cases[] = {
      {"a part of two names", with_elements(kIssDayAfter, "decay"),
       "\"decay\" matches 2 objects: DECAYING (99903), SLOW DECAY (99904)"},
      {"no such object", with_elements(kIssDayAfter, "HUBBLE"),
       "no object named \"HUBBLE\" among the 5 element sets"},
      {"an eccentric orbit", with_elements(kIssDayAfter, "vanguard"),
       "VANGUARD 1: eccentricity 0.1859667 is above 0.05"},
      {"decayed by the clock's moment", with_elements("2024-07-25T00:00:00", "DECAYING"),
       "DECAYING: SGP4 finds no position"},
      {"a broken checksum",
       with_elements(kIssDayAfter, "", file("sum.tle", iss1.substr(0, 68) + "8\n" + iss2 + "\n")),
       "line 1: the checksum (column 69) is 8"},
      {"a missing second line", with_elements(kIssDayAfter, "", file("half.tle", iss1 + "\n")),
       "its second line is missing"},
      {"not an element set", with_elements(kIssDayAfter, "", file("text.tle", "hello\nworld\n")),
       "line 2"},
      {"no file", with_elements(kIssDayAfter, "", dir.path() / "none.tle"), "no such file"},
      {"a folder", with_elements(kIssDayAfter, "", dir.path()), "it is a folder"},
  };
  for (const Case& c : cases) {
    Options options = c.options;
    options.out_dir = dir.path() / "out";
    options.trace_path = dir.path() / "trace.csv";
    try {
      run_headless(options, "\n\n{stop}");
      ADD_FAILURE() << c.what << ": the run went ahead";
    } catch (const HeadlessError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("--elements " + options.elements_path->string() + ": "),
                std::string::npos)
          << c.what << ": " << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "out")) << c.what;
    EXPECT_FALSE(fs::exists(dir.path() / "trace.csv")) << c.what;
  }
}

}  // namespace
}  // namespace headless
