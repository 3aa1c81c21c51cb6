// The --state file: every field of the mission state at the end of a run, one name=value
// line each, in the order of the field table.
#include "app/state_dump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/identity.h"
#include "dialogue_script.h"
#include "headless/temp_dir.h"
#include "mission/mission_state_fields.h"
#include "reference_formulas.h"

namespace app_test {
namespace {

TEST(StateFile, EveryFieldInTableOrderAsTheRunLeftIt) {
  headless_test::TempDir dir;
  headless::Options options;
  // A fixed clock keeps the launch date and the catch-up target the same in every run.
  options.now = script::parse_civil_time("2026-12-20T12:34:56");
  options.state_path = dir.path() / "state.txt";
  Dialogue d;
  d.start = "{locks 0x20}1\n\n";
  d.mission_time = "\n\n10:00\n";
  d.display = "ega\n";
  const auto run = headless::run_headless(options, d.script());

  // Binary mode keeps the line ends as they were written, so the comparison with the dump is byte
  // for byte.
  std::ifstream file(*options.state_path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), app::state_dump(run.state));

  ASSERT_TRUE(text.str().ends_with('\n'));
  const std::vector<std::string> lines = rows_of(text.str());
  std::vector<std::string> names;
  // A line without an equals sign would give its whole text as the name and fail the comparison
  // below, as would a missing, extra or misplaced field.
  for (const std::string& line : lines) names.push_back(line.substr(0, line.find('=')));
  std::vector<std::string> table_order;
  for (const mission::Field& field : mission::kFields) table_order.emplace_back(field.name);
  EXPECT_EQ(names, table_order);

  const std::string id_line = "id_text=" + std::string(app::kIdText);
  // The launch date is left at the clock's day, which makes the serial 46376.
  const std::string serial_line =
      "launch_date_serial=" + std::to_string(reference::date_serial(2026, 12, 20));
  // The lock byte 0x20 is 32 in decimal. 28 degrees 27 minutes is 28.45, west is negative, and 160
  // nautical miles times 1.852 is 296.32, each shown with the digits of a single. From 10:00 to
  // 12:34 is 154 minutes, less 8 for take-off gives the target 146, while the mission time is
  // still 0 because no cycle has run.
  const std::string expected[] = {"saved_keyboard_status=32",
                                  id_line,
                                  "site_lat_deg=28.4500008",
                                  "site_lon_deg=-80.6999969",
                                  "heading=S",
                                  "on_orbit=0",
                                  "altitude_km=296.320007",
                                  "catching_up=1",
                                  "catch_up_target_min=146",
                                  "met_total_min=0",
                                  serial_line,
                                  "launch_time_text=10:00",
                                  "display_type=E"};
  for (const std::string& line : expected) {
    EXPECT_TRUE(has_row(lines, line)) << line << "\n" << text.str();
  }
}

}  // namespace
}  // namespace app_test
