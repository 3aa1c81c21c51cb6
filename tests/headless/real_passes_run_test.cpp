// P for a track an element set started: the page says whose elements the times come from,
// the --passes file says so in its last columns, and the model's orbit changed by the arrow
// keys leaves the object's passes as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/passes_run.h"
#include "hosts/headless/headless_run.h"
#include "hosts/script/civil_time.h"

namespace headless {
namespace {

namespace fs = std::filesystem;

const fs::path kSets = fs::path(ZNQ_SOURCE_DIR) / "tests/headless/elements/sets.tle";
// The display question and the start prompt, then P over London, the track's own object
// (the file holds several).
constexpr char kToTrack[] = "\n\n";
constexpr char kPassesOverLondon[] =
    "P{wait 1}51.5\n{wait 1}-0.13\n{wait 1}\n{wait 1}\n{wait 1}{snap list}";

using headless_test::lines_of;
using headless_test::PassesRun;
using headless_test::snapshot_lines;

PassesRun run_with_passes(const std::string& script, const char* now = "2008-09-21T20:00:00",
                          const char* object = "zarya") {
  return headless_test::run_with_passes(kSets, script, now, object);
}

TEST(RealPassesRun, ThePageAndTheFileSayTheTimesAreTheObjects) {
  const PassesRun passes = run_with_passes(std::string(kToTrack) + kPassesOverLondon + "{stop}");
  const std::vector<std::string> page = snapshot_lines(passes.run, "list");
  ASSERT_GE(page.size(), 6u);
  EXPECT_EQ(page[0], " PASSES OVERHEAD");
  EXPECT_EQ(page[3], " FROM THE ELEMENTS OF ISS (ZARYA), 1.3 DAYS OLD");
  for (const std::string& line : page) {
    EXPECT_EQ(line.find("CIRCULAR-ORBIT MODEL"), std::string::npos) << line;
  }
  const std::vector<std::string> rows = lines_of(passes.csv);
  ASSERT_GE(rows.size(), 3u) << passes.csv;  // the station passes London more than once a day
  EXPECT_TRUE(rows[0].ends_with(",visible,source,object,catalogue_number")) << rows[0];
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_TRUE(rows[i].starts_with("51.50,-0.13,10.00,")) << rows[i];
    EXPECT_TRUE(rows[i].ends_with(",elements,ISS (ZARYA),25544")) << rows[i];
  }
}

TEST(RealPassesRun, TheArrowKeysChangeTheModelNotTheObject) {
  const PassesRun plain = run_with_passes(std::string(kToTrack) + kPassesOverLondon + "{stop}");
  const PassesRun changed = run_with_passes(std::string(kToTrack) + "{up}{up}{right}{right}" +
                                            kPassesOverLondon + "{stop}");
  EXPECT_NE(changed.run.state.working_altitude_km, plain.run.state.working_altitude_km);
  EXPECT_EQ(changed.csv, plain.csv);
}

TEST(RealPassesRun, ElementsDatedAfterTheListsStartAreSaidToBe) {
  // The set is of 2008-09-20 12:25:40 UTC; the list starts half a day before it.
  const PassesRun passes =
      run_with_passes(std::string(kToTrack) + kPassesOverLondon + "{stop}", "2008-09-20T00:25:40");
  EXPECT_EQ(snapshot_lines(passes.run, "list")[3],
            " FROM THE ELEMENTS OF ISS (ZARYA), DATED 0.5 DAYS AFTER THE LIST'S START");
}

}  // namespace
}  // namespace headless
