// The runner with --elements naming an OMM file (CSV, JSON or XML), read in the host's
// pieces: the same object line, answers, screen and state as the two-line sets of the same
// elements, and an OMM fault refused with the file's name before anything is written.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "headless/temp_dir.h"
#include "hosts/headless/headless_run.h"
#include "hosts/script/civil_time.h"

namespace headless {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(ZNQ_SOURCE_DIR) / "tests/sky/data/omm";
// The snapshot comes before the two Enters, so it holds the screen as the typed answers left it.
constexpr char kTrackAfterAnswers[] = "{snap answers}\n\n{cycles 2}{stop}";

Options with_elements(const char* now, const fs::path& file, std::string object) {
  Options options;
  options.now = script::parse_civil_time(now);
  // A zone offset of zero, whatever the reading, makes now count as UTC and keeps the machine's
  // own time zone out of the result.
  options.zone = [](const platform::ClockReading&) { return std::int32_t{0}; };
  options.elements_path = file;
  options.object = std::move(object);
  return options;
}

TEST(OmmElementsRun, StartsAsTheTwoLineSetsOfTheSameElements) {
  struct Case {
    const char* object;
    const char* now;
    const char* line;
  };
  // The second object's number has six digits, one more than the five columns a two-line set has
  // for it, so it covers numbers beyond the plain five-digit form.
  const Case cases[] = {
      {"zarya", "2008-09-21T20:00:00", "ISS (ZARYA): elements 1.3 days old"},
      {"270000", "2026-03-16T09:00:00", "SIX DIGITS 270000: elements 1.3 days old"},
  };
  for (const Case& c : cases) {
    // The two-line run is the yardstick, made once for each object. Its object line is checked
    // against a fixed text, so that a fault common to all the formats can't pass as agreement.
    const HeadlessRun expected =
        run_headless(with_elements(c.now, kData / "sets.tle", c.object), kTrackAfterAnswers);
    EXPECT_EQ(expected.object_line, c.line);
    ASSERT_EQ(expected.snapshots.size(), 1U) << c.object;
    for (const char* file : {"sets.csv", "sets_other_order.csv", "sets.json", "sets_laid_out.json",
                             "sets.xml", "sets_laid_out.xml"}) {
      const HeadlessRun run =
          run_headless(with_elements(c.now, kData / file, c.object), kTrackAfterAnswers);
      EXPECT_EQ(run.object_line, expected.object_line) << file;
      ASSERT_EQ(run.snapshots.size(), 1U) << file;
      EXPECT_EQ(run.snapshots[0].text, expected.snapshots[0].text) << file;
      EXPECT_EQ(run.final_text, expected.final_text) << file;
      // Compared exactly, with no tolerance: the same elements must lead to the same typed
      // answers, and so to the same numbers in the state.
      EXPECT_EQ(run.state.site_lat_deg, expected.state.site_lat_deg) << file;
      EXPECT_EQ(run.state.site_lon_deg, expected.state.site_lon_deg) << file;
      EXPECT_EQ(run.state.period_min, expected.state.period_min) << file;
      EXPECT_EQ(run.state.inclination_deg, expected.state.inclination_deg) << file;
      EXPECT_EQ(run.cycles, 2) << file;
    }
  }
}

TEST(OmmElementsRun, AFaultIsRefusedNamingTheFile) {
  headless_test::TempDir dir;
  const fs::path file = dir.path() / "sets.json";
  std::ofstream(file, std::ios::binary)
      << "[\n{\"OBJECT_NAME\": \"ISS\", \"NORAD_CAT_ID\": 25544}\n]\n";
  Options options = with_elements("2008-09-21T20:00:00", file, "");
  // Named but not made here, so its absence at the end shows that the refusal came before the run
  // created its output folder.
  options.out_dir = dir.path() / "out";
  try {
    run_headless(options, "\n\n{stop}");
    ADD_FAILURE() << "the run went ahead";
  } catch (const HeadlessError& error) {
    EXPECT_NE(std::string(error.what())
                  .find("--elements " + file.string() + ": line 2: \"ISS\" has no EPOCH"),
              std::string::npos)
        << error.what();
  }
  EXPECT_FALSE(fs::exists(dir.path() / "out"));
}

}  // namespace
}  // namespace headless
