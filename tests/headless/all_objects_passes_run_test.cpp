// P for a track started from a file of several objects: the page asks whether to list
// every object's visible passes, and lists them, named, in the order they rise, as the
// --passes file does; a file of one object asks nothing more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "headless/passes_run.h"
#include "hosts/element_file/element_file.h"
#include "hosts/elements/object_start.h"
#include "hosts/headless/headless_run.h"
#include "hosts/pass_csv/pass_csv.h"
#include "hosts/script/civil_time.h"
#include "sky/real_passes.h"
#include "sky/sgp4.h"

namespace headless {
namespace {

// Where a pass line's VISIBLE stands in an object's own list, and the name in this one.
constexpr std::size_t kNameColumn = 61;

namespace fs = std::filesystem;

const fs::path kFourObjects = fs::path(ZNQ_SOURCE_DIR) / "tests/headless/elements/four_objects.tle";
const fs::path kOneObject = fs::path(ZNQ_SOURCE_DIR) / "tests/headless/elements/one_object.tle";
constexpr char kNow[] = "2008-09-21T20:00:00";
// The display question and the start prompt, then P over London with the defaults taken.
constexpr char kToQuestions[] = "\n\nP{wait 1}51.5\n{wait 1}-0.13\n{wait 1}\n{wait 1}";

using headless_test::lines_of;
using headless_test::PassesRun;
using headless_test::snapshot_lines;
using headless_test::snapshot_text;

PassesRun run_with_passes(const fs::path& elements, const std::string& script) {
  return headless_test::run_with_passes(elements, script, kNow, "zarya");
}

// Every object's visible passes of the file as the passes CSV has them, each object's list
// found on its own, in the file's order of objects.
std::vector<std::string> visible_rows_object_by_object(const fs::path& elements) {
  const sky::UtcMoment from = elements::utc_moment_of(*script::parse_civil_time(kNow), 0);
  const element_file::ElementSetsRead read = element_file::read_element_sets(elements, {});
  EXPECT_TRUE(read.error.empty()) << read.error;
  const sky::PassQuery query{{51.5f, -0.13f}, 10.0f, sky::kPassSpanMin};
  std::vector<std::string> rows;
  for (const sky::ElementSet& set : read.sets) {
    const sky::Sgp4 model(set);
    for (const sky::Pass& pass : sky::find_real_passes(model, from, query).passes) {
      if (!pass.visible) continue;
      rows.push_back(pass_csv::pass_csv_row(query, pass, pass_csv::pass_utc_texts(from, pass),
                                            pass_csv::PassSource{&set}));
    }
  }
  return rows;
}

// The CSV's fourth column, the rise's UTC text; the highest point's where none is found.
std::string start_text_of(const std::string& row) {
  std::vector<std::string> fields;
  std::istringstream in(row);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  EXPECT_GE(fields.size(), 6u) << row;
  if (fields.size() < 6) return {};
  return fields[3].empty() ? fields[5] : fields[3];
}

TEST(AllObjectsPassesRun, YesListsEveryObjectsVisiblePassesInTheOrderTheyRise) {
  const PassesRun passes = run_with_passes(
      kFourObjects, std::string(kToQuestions) + "{snap asked}y\n{wait 1}" + "{snap list}{stop}");
  const std::vector<std::string> asked = snapshot_lines(passes.run, "asked");
  ASSERT_FALSE(asked.empty());
  EXPECT_NE(std::find_if(asked.begin(), asked.end(),
                         [](const std::string& line) {
                           return line.starts_with(" ALL OBJECTS OF THE FILE (Y/N) [N]?");
                         }),
            asked.end());

  const std::vector<std::string> page = snapshot_lines(passes.run, "list");
  ASSERT_GE(page.size(), 6u);
  EXPECT_EQ(page[0], " PASSES OVERHEAD");
  EXPECT_EQ(page[3], " VISIBLE PASSES OF EVERY OBJECT OF THE FILE");
  EXPECT_EQ(page[5].substr(kNameColumn), "OBJECT");
  // The pass lines: a date first, the name where VISIBLE stands in an object's own list.
  std::vector<std::string> pass_lines;
  for (std::size_t i = 6; i < page.size(); ++i) {
    if (page[i].size() > 2 && std::isdigit(static_cast<unsigned char>(page[i][1]))) {
      pass_lines.push_back(page[i]);
    }
  }

  const std::vector<std::string> rows = lines_of(passes.csv);
  ASSERT_GE(rows.size(), 2u) << passes.csv;
  EXPECT_EQ(rows[0], pass_csv::kPassCsvHeader);
  const std::vector<std::string> listed(rows.begin() + 1, rows.end());
  // Each row as the object's own list has it, none left out, none made up.
  std::vector<std::string> expected = visible_rows_object_by_object(kFourObjects);
  std::vector<std::string> sorted_listed = listed;
  std::sort(expected.begin(), expected.end());
  std::sort(sorted_listed.begin(), sorted_listed.end());
  EXPECT_EQ(sorted_listed, expected);
  // Passes of more than one object, so that the order is the list's own.
  EXPECT_NE(std::find_if(listed.begin(), listed.end(),
                         [](const std::string& row) { return !row.ends_with(",25544"); }),
            listed.end());
  for (std::size_t i = 1; i < listed.size(); ++i) {
    EXPECT_LE(start_text_of(listed[i - 1]), start_text_of(listed[i])) << listed[i];
  }

  // The page's lines, one a row, in the same order, each named by its row's object.
  ASSERT_EQ(pass_lines.size(), listed.size()) << snapshot_text(passes.run, "list");
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const std::string& line = pass_lines[i];
    EXPECT_LE(line.size(), 79u) << line;
    ASSERT_GT(line.size(), kNameColumn) << line;
    const std::string name = line.substr(kNameColumn);
    ASSERT_FALSE(name.empty()) << line;
    if (listed[i].ends_with(",25544")) {
      EXPECT_EQ(name, "ISS (ZARYA)") << line;
    }
    std::string upper_row = listed[i];
    std::transform(upper_row.begin(), upper_row.end(), upper_row.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_NE(upper_row.find(",ELEMENTS," + name), std::string::npos) << line << '\n' << listed[i];
  }
}

TEST(AllObjectsPassesRun, NoAndEnterListTheTracksOwnObjectAsAFileOfOneDoes) {
  const PassesRun one =
      run_with_passes(kOneObject, std::string(kToQuestions) + "{snap list}{stop}");
  for (const char* answer : {"\n", "n\n", "No\n"}) {
    const PassesRun four = run_with_passes(
        kFourObjects, std::string(kToQuestions) + answer + "{wait 1}{snap list}{stop}");
    EXPECT_EQ(four.csv, one.csv) << answer;
    EXPECT_EQ(snapshot_text(four.run, "list"), snapshot_text(one.run, "list")) << answer;
  }
  const std::vector<std::string> rows = lines_of(one.csv);
  ASSERT_GE(rows.size(), 3u) << one.csv;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_TRUE(rows[i].ends_with(",elements,ISS (ZARYA),25544")) << rows[i];
  }
}

TEST(AllObjectsPassesRun, AFileOfOneObjectAsksNothingMore) {
  const PassesRun one =
      run_with_passes(kOneObject, std::string(kToQuestions) + "{snap list}{stop}");
  for (const std::string& line : snapshot_lines(one.run, "list")) {
    EXPECT_EQ(line.find("ALL OBJECTS"), std::string::npos) << line;
  }
  EXPECT_EQ(snapshot_lines(one.run, "list")[3], " FROM THE ELEMENTS OF ISS (ZARYA), 1.3 DAYS OLD");
}

}  // namespace
}  // namespace headless
