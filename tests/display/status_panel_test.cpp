/*
 * Checks the text that redraw_full_panel and update_panel leave on a screen, for a typical mission
 * state and for values that overflow their field, are not finite or replace longer text. A test
 * sets the display type in a MissionState and then builds a PanelScreen, which sets the screen
 * mode and writes the panel's position back into that state; drawing comes after that. The result
 * is read back as whole rows without trailing blanks, often against an ExpectedRows, or as an
 * exact run of cells where blanks matter. One test prints free_text directly and compares it with
 * free_format.
 */
#include "display/status_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/display_modes.h"
#include "display/panel_fields.h"
#include "platform/basic_date.h"
#include "platform/basic_format.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "support/scripted_host.h"
#include "support/typical_state.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A graphics screen in the mode of the state's display type, with the panel placement
// that opening the tracking display gives.
struct PanelScreen {
  // The state is changed as well as read: its display_type picks the mode, then panel_col and
  // bottom_row are overwritten. Set display_type before building this, and read the two positions
  // afterwards.
  explicit PanelScreen(mission::MissionState& state) {
    const display::DisplayMode& mode = display::display_mode_for(state.display_type);
    screen.set_mode(mode.video_mode);
    state.panel_col = static_cast<float>(mode.panel_col);
    state.bottom_row = static_cast<float>(mode.bottom_row);
  }

  // The text from a column to the end of its row, trailing blanks cut.
  std::string from(int row, int col) const {
    // Rows and columns count from 1. A row that ends before col gives an empty string, which also
    // keeps substr from throwing.
    const std::string text = screen.text_rows()[static_cast<std::size_t>(row - 1)];
    return text.size() < static_cast<std::size_t>(col)
               ? std::string{}
               : text.substr(static_cast<std::size_t>(col - 1));
  }
  // Exactly `length` characters from a column.
  std::string cells(int row, int col, std::size_t length) const {
    // Read cell by cell because text_rows() cuts trailing blanks, and tests of cleared fields have
    // to compare those blanks too.
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
      text += screen.cell(row, col + static_cast<int>(i)).ch;
    }
    return text;
  }

  test_support::ScriptedHost host;  // no keys
  platform::Screen screen;
  platform::Console console{screen, host};
};

// The whole text screen as it should read, built up from texts at positions.
class ExpectedRows {
 public:
  explicit ExpectedRows(const platform::Screen& screen)
      : rows_(static_cast<std::size_t>(screen.info().text_rows),
              std::string(static_cast<std::size_t>(screen.info().text_cols), ' ')) {}
  explicit ExpectedRows(std::vector<std::string> rows) : rows_(std::move(rows)) {}

  ExpectedRows& put(int row, int col, std::string_view text) {
    std::string& line = rows_[static_cast<std::size_t>(row - 1)];
    const auto start = static_cast<std::size_t>(col - 1);
    // Rows taken from text_rows() may end early, so the line is padded before replacing. With the
    // panel at column 73, a captured " 0 DAY" row has 78 characters; " 1 DAY " ends at column 79,
    // so the row grows by one.
    if (line.size() < start + text.size()) line.resize(start + text.size(), ' ');
    line.replace(start, text.size(), text);
    return *this;
  }

  std::vector<std::string> trimmed() const {
    std::vector<std::string> rows = rows_;
    // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
  }

 private:
  std::vector<std::string> rows_;
};

// What every panel write shows of the typical state, at panel column p and bottom row b.
void put_typical_panel(ExpectedRows& rows, int p, int b) {
  // The orbit count, the PERIOD label and the altitude block start one column left of p, while the
  // velocity keeps column 20 whatever p is.
  rows.put(1, p, "QSCRLE")
      .put(2, p, "INCLIN.")
      .put(3, p, " 28.5")
      .put(5, p, " 0 DAY ")
      .put(7, p, " 3 HR ")
      .put(9, p, " 25 MIN ")
      .put(11, p - 1, " 12 ORB ")
      .put(15, p - 1, "PERIOD")
      .put(16, p, "90.4")
      .put(18, p - 1, "ALTITUDE")
      .put(19, p - 1, "  296KM")
      .put(20, p - 1, "  160NM")
      .put(21, p - 1, "  184M")
      .put(b, 20, "VEL  26,098 K/H");
}

class PanelByDisplayType : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(AllModes, PanelByDisplayType, ::testing::Values("V", "E", "C", "X"));

TEST_P(PanelByDisplayType, FullRedrawWritesLabelsValuesAndLaunchLine) {
  mission::MissionState state = test_support::typical_tracking(GetParam());
  PanelScreen panel(state);
  const int p = static_cast<int>(state.panel_col);
  const int b = static_cast<int>(state.bottom_row);

  display::redraw_full_panel(state, panel.console);

  ExpectedRows expected(panel.screen);
  put_typical_panel(expected, p, b);
  const std::string_view launch_line = "Launched 07-Mar-1991 at 14:37:05";
  // The 32 characters from column 40 end at column 71, so they stay on one row here. Type C gets
  // no launch line, and its expectation stays the bare panel.
  if (state.display_type == "V" || state.display_type == "E") expected.put(b, 40, launch_line);
  if (state.display_type == "X") {
    // Column 40 is the last of the 40-column grid: the line wraps onto the row below.
    expected.put(b, 40, launch_line.substr(0, 1)).put(b + 1, 1, launch_line.substr(1));
  }
  EXPECT_EQ(panel.screen.text_rows(), expected.trimmed());
}

TEST_P(PanelByDisplayType, UpdateWritesPositionAndReadoutButNoLaunchLine) {
  mission::MissionState state = test_support::typical_tracking(GetParam());
  PanelScreen panel(state);
  const int p = static_cast<int>(state.panel_col);
  const int b = static_cast<int>(state.bottom_row);

  display::update_panel(state, panel.console);

  ExpectedRows expected(panel.screen);
  put_typical_panel(expected, p, b);
  expected.put(1, 2, " 100 M").put(b, 1, " 28.5 N  80.6 W ");
  EXPECT_EQ(panel.screen.text_rows(), expected.trimmed());
}

TEST_P(PanelByDisplayType, CatchUpUpdateTouchesOnlyTheClockRows) {
  mission::MissionState state = test_support::typical_tracking(GetParam());
  PanelScreen panel(state);
  const int p = static_cast<int>(state.panel_col);
  // The full redraw supplies the rows that the catch-up update must leave alone; the snapshot is
  // taken before the state changes.
  display::redraw_full_panel(state, panel.console);
  const std::vector<std::string> before = panel.screen.text_rows();

  state.catching_up = true;
  state.met_day = 1;
  state.met_hour = 0;
  state.met_minute = 7;
  // These values differ from the ones the redraw used, so a field wrongly written during catch-up
  // shows up in the comparison.
  state.inclination_deg = 51.6f;
  state.orbit_number = 99;
  state.period_min = 95;
  state.altitude_km = 400;
  state.sub_lat_deg = -10;
  state.altitude_change_km = -300;
  display::update_panel(state, panel.console);

  ExpectedRows expected(before);
  expected.put(5, p, " 1 DAY ").put(7, p, " 0 HR ").put(9, p, " 7 MIN ");
  EXPECT_EQ(panel.screen.text_rows(), expected.trimmed());
}

// The date serial counts days: 33058 gives 04-Jul-1990, and 46376, which is 13318 days later,
// gives 20-Dec-2026. The case 16 million days earlier lands in year -41780, where the separator
// and the minus sign stand side by side as two hyphens.
TEST(StatusPanel, LaunchLineShowsTheLaunchTheTrackStandsFor) {
  struct Case {
    const char* label;
    const char* display_type;
    bool on_orbit;
    double launch_date_serial;
    const char* launch_time_text;
    const char* row_b_from_40;  // empty: no launch line
  };
  const Case cases[] = {
      {"as typed", "E", false, 33058, "9:5", "Launched 04-Jul-1990 at 9:5"},
      {"an empty time stands for midnight", "V", false, 46376, "", "Launched 20-Dec-2026 at 00:00"},
      {"on orbit: no launch", "E", true, 46376, "12:00", ""},
      {"display type C: none", "C", false, 46376, "12:00", ""},
      {"long before the calendar", "E", false, 46376 - 16000000, "03:00",
       "Launched 16-Jun--41780 at 03:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    mission::MissionState state;
    state.display_type = c.display_type;
    state.on_orbit = c.on_orbit;
    state.launch_date_serial = c.launch_date_serial;
    state.launch_time_text = c.launch_time_text;
    PanelScreen panel(state);
    display::redraw_full_panel(state, panel.console);
    // The string_view makes this compare characters; two const char pointers would be compared by
    // address.
    const int row_b = std::string_view(c.display_type) == "V" ? 29 : 24;
    EXPECT_EQ(panel.from(row_b, 40), c.row_b_from_40);
  }
}

// Mode -1 adds " M" to the number and mode 0 writes the number alone. The clearing before a write
// reaches column 7 but not column 9: after " 100 M" the M in column 7 goes, while after " 10000 M"
// the M in column 9 stays, so a following 0 reads " 0     M".
TEST(StatusPanel, AltitudeChangeReadoutIsBlankedOnlyOverSevenColumns) {
  struct Step {
    float change_km;
    float modified_mode;
    std::string_view columns_2_to_10;
  };
  // Run in this order on one screen: each readout is written over the one before.
  const Step steps[] = {
      {100, -1, " 100 M   "},  {100, 0, " 100     "}, {-100, -1, "-100 M   "},
      {-100, 0, "-100     "},  {0, 0, " 0       "},   {10000, -1, " 10000 M "},
      {10000, 0, " 10000 M "}, {0, 0, " 0     M "},   {-10000, 0, "-10000 M "},
  };
  mission::MissionState state = test_support::typical_tracking("V");
  PanelScreen panel(state);
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.change_km << " mode " << step.modified_mode);
    state.altitude_change_km = step.change_km;
    state.modified_mode = step.modified_mode;
    display::update_panel(state, panel.console);
    EXPECT_EQ(panel.cells(1, 2, 9), step.columns_2_to_10);
    EXPECT_EQ(panel.screen.cell(1, 1).ch, ' ');
  }
}

// The new text's own closing blank does the erasing. " 59 MIN " fills columns 73 to 80 with its N
// in 79; " 0 MIN " puts a blank in 79, and column 80 keeps the blank it had.
TEST(StatusPanel, ShorterClockValueLeavesOnlyItsOldTrailingBlank) {
  mission::MissionState state = test_support::typical_tracking("V");
  PanelScreen panel(state);
  state.met_minute = 59;
  display::update_panel(state, panel.console);
  EXPECT_EQ(panel.cells(9, 73, 8), " 59 MIN ");
  state.met_minute = 0;
  display::update_panel(state, panel.console);
  EXPECT_EQ(panel.cells(9, 73, 8), " 0 MIN  ");
}

// The letter follows the sign of the value before rounding: -0.04 prints as 0.0 but is still S.
// Negative zero is not below zero, so it reads N and E, and at 180 degrees the sign alone tells E
// from W.
TEST(StatusPanel, PositionRowHemispheres) {
  struct Case {
    float lat, lon;
    std::string_view row;
  };
  const Case cases[] = {
      {28.5f, -80.6f, " 28.5 N  80.6 W "}, {0, 0, "  0.0 N   0.0 E "},
      {-0.04f, 0.04f, "  0.0 S   0.0 E "}, {-0.0f, -0.0f, "  0.0 N   0.0 E "},
      {-90, 180, " 90.0 S 180.0 E "},      {51.6f, -180, " 51.6 N 180.0 W "},
  };
  mission::MissionState state = test_support::typical_tracking("C");
  PanelScreen panel(state);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    state.sub_lat_deg = c.lat;
    state.sub_lon_deg = c.lon;
    display::update_panel(state, panel.console);
    EXPECT_EQ(panel.cells(24, 1, 19), std::string(c.row) + "   ");  // the gap before VEL
  }
}

// A finite panel value reads exactly as free format, whole numbers and others alike.
TEST(StatusPanel, FiniteValuesReadAsFreeFormat) {
  test_support::ScriptedHost host;  // no keys
  platform::Screen screen;
  platform::Console console(screen, host);
  // Several values sit around seven digits, where a float's decimal precision runs out. 16777216
  // is 2 to the power 24, beyond which a float no longer holds each whole number.
  std::vector<float> values = {9999999.0f, -9999999.0f, 1e7f,   -1e7f,     16777216.0f,
                               1234567.0f, 12345678.0f, -0.0f,  0.5f,      59.5f,
                               -100.25f,   1e-8f,       0.999f, 9999998.0f};
  for (int i = -20000; i <= 20000; ++i) values.push_back(static_cast<float>(i));
  for (const float value : values) {
    const std::string expected = platform::free_format(value);
    // Each value overprints the one before without clearing, so cells past the expected length may
    // hold old text and are not compared. The cursor check below catches extra characters instead.
    screen.locate(1, 1);
    console.print(display::free_text(value));
    std::string shown;
    for (std::size_t col = 1; col <= expected.size(); ++col) {
      shown += screen.cell(1, static_cast<int>(col)).ch;
    }
    ASSERT_EQ(shown, expected) << value;
    ASSERT_EQ(screen.cursor_col(), static_cast<int>(expected.size()) + 1) << value;
  }
}

// One value of the panel set to something out of the ordinary, and the text it gives.
struct FieldCase {
  const char* name;
  void (*set)(mission::MissionState&);
  int row, col;  // in the 80-column VGA layout: panel column 73, bottom row 29
  std::string_view text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FieldCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.name;
}

class PanelField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(PanelField, ShowsInItsField) {
  const FieldCase& c = GetParam();
  mission::MissionState state = test_support::typical_tracking("V");
  PanelScreen panel(state);
  c.set(state);
  display::update_panel(state, panel.console);
  EXPECT_EQ(panel.cells(c.row, c.col, c.text.size()), c.text);
  for (const std::string& row : panel.screen.text_rows()) {
    std::string lower = row;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    EXPECT_EQ(lower.find("nan"), std::string::npos) << row;
    EXPECT_EQ(lower.find("inf"), std::string::npos) << row;
  }
}

// clang-format off
const FieldCase kEdgeValues[] = {
  {"AltitudeKm",        [](mission::MissionState& s) { s.shown_altitude_km = 35785; }, 19, 72, "%35,785KM"},
  {"AltitudeNm",        [](mission::MissionState& s) { s.shown_altitude_km = 35785; }, 20, 72, "%19,322NM"},
  {"AltitudeMi",        [](mission::MissionState& s) { s.shown_altitude_km = 35785; }, 21, 72, "%22,235M"},
  {"InclinationFits",   [](mission::MissionState& s) { s.inclination_deg = 99.96f; },  3,  73, "100.0"},
  {"InclinationRounds", [](mission::MissionState& s) { s.inclination_deg = 999.96f; }, 3,  73, "%1000.0"},
  {"InclinationFour",   [](mission::MissionState& s) { s.inclination_deg = 1000; },    3,  73, "%1000.0"},
  {"NegativeIncl",      [](mission::MissionState& s) { s.inclination_deg = -5; },      3,  73, " -5.0"},
  {"PeriodRounds",      [](mission::MissionState& s) { s.period_min = 99.96f; },       16, 73, "%100.0"},
  {"Velocity",          [](mission::MissionState& s) { s.velocity_kmh = 123456; },     29, 20, "VEL  %123,456 K/H"},
  {"VelocityFits",      [](mission::MissionState& s) { s.velocity_kmh = 2637; },       29, 20, "VEL   2,637 K/H"},
  // The first full redraw of a first run: nothing shown yet.
  {"FirstLaunchCycle",  [](mission::MissionState& s) { s.shown_altitude_km = 0; },     19, 72, "    0KM"},
};

// Fixed-width fields show one star per column, five for the inclination and four for the period,
// while orbit, day and altitude change get a single star. The stars carry no sign, but the
// hemisphere letter does: -kInf gives W. NaN is not below zero, so a NaN latitude reads N.
const FieldCase kNotFinite[] = {
  {"Inclination",  [](mission::MissionState& s) { s.inclination_deg = kNaN; },    3,  73, "*****"},
  {"Period",       [](mission::MissionState& s) { s.period_min = kInf; },         16, 73, "****"},
  {"AltitudeKm",   [](mission::MissionState& s) { s.shown_altitude_km = kNaN; },  19, 72, "*****KM"},
  {"AltitudeNm",   [](mission::MissionState& s) { s.shown_altitude_km = kInf; },  20, 72, "*****NM"},
  {"AltitudeMi",   [](mission::MissionState& s) { s.shown_altitude_km = -kInf; }, 21, 72, "*****M"},
  {"Velocity",     [](mission::MissionState& s) { s.velocity_kmh = -kInf; },      29, 20, "VEL  ****** K/H"},
  {"Position",     [](mission::MissionState& s) { s.sub_lat_deg = kNaN; s.sub_lon_deg = -kInf; },
                                                                               29, 1,  "***** N ***** W "},
  {"Orbit",        [](mission::MissionState& s) { s.orbit_number = kNaN; },       11, 72, " * ORB "},
  {"Day",          [](mission::MissionState& s) { s.met_day = kInf; },            5,  73, " * DAY "},
  {"Change",       [](mission::MissionState& s) { s.altitude_change_km = kNaN; }, 1,  2,  " * M"},
};
// clang-format on

// A value written where a longer one stood: the field is cleared to its room first. The
// panel is updated with the long values, then with the typical ones.
TEST(StatusPanel, ShorterValueLeavesNoTailOfALongerOne) {
  // Without the clearing a short number would keep the tail of a long one: 123.7 shows as %123.7
  // in columns 73 to 78, and 90.4 written straight over it would read 90.4.7.
  struct Case {
    const char* name;
    void (*set_long)(mission::MissionState&);
    int row, col;           // in the 80-column VGA layout
    std::string_view text;  // from col to the right edge, or up to the launch line's column
  };
  // clang-format off
  const Case cases[] = {
    {"Period",      [](mission::MissionState& s) { s.period_min = 123.7f; },          16, 73, "90.4    "},
    {"AltitudeKm",  [](mission::MissionState& s) { s.shown_altitude_km = 10296; },    19, 72, "  296KM  "},
    {"AltitudeMi",  [](mission::MissionState& s) { s.shown_altitude_km = 1e7f; },     21, 72, "  184M   "},
    {"Inclination", [](mission::MissionState& s) { s.inclination_deg = 1234.5f; },   3,  73, " 28.5   "},
    {"Orbit",       [](mission::MissionState& s) { s.orbit_number = 1234; },          11, 72, " 12 ORB  "},
    {"Day",         [](mission::MissionState& s) { s.met_day = 100; },                5,  73, " 0 DAY  "},
    {"Velocity",    [](mission::MissionState& s) { s.velocity_kmh = 123456; },        29, 20, "VEL  26,098 K/H     "},
    {"Position",    [](mission::MissionState& s) { s.sub_lat_deg = -1234.5f; },       29, 1,  " 28.5 N  80.6 W    "},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mission::MissionState state = test_support::typical_tracking("V");
    PanelScreen panel(state);
    display::redraw_full_panel(state, panel.console);
    mission::MissionState long_values = state;
    c.set_long(long_values);
    display::update_panel(long_values, panel.console);
    display::update_panel(state, panel.console);
    EXPECT_EQ(panel.cells(c.row, c.col, c.text.size()), c.text);
    // Velocity and position share the bottom row with the launch line, so their clearing has to
    // end by column 39.
    EXPECT_EQ(panel.from(29, 40), "Launched 07-Mar-1991 at 14:37:05");  // left as it was
  }
}

// A value too long for the room left in its row is cut at the right edge: nothing wraps
// onto the map. The launch line of the 40-column mode without a viewport still wraps.
TEST(StatusPanel, LongValuesAreCutAtTheRightEdge) {
  // In both layouts eight columns are left from panel_col to the edge, and nine from the column
  // before it. " 25000 DAY " needs eleven and is cut to " 25000 D"; the orbit text is cut the same
  // way.
  struct Case {
    const char* display_type;
    int panel_col;
    std::string_view day_row, orbit_row;
  };
  const Case cases[] = {
      {"V", 73, " 25000 D", " 250000 O"},
      {"C", 33, " 25000 D", " 250000 O"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display_type);
    mission::MissionState state = test_support::typical_tracking(c.display_type);
    state.met_day = 25000;
    state.orbit_number = 250000;
    PanelScreen panel(state);
    display::redraw_full_panel(state, panel.console);
    display::update_panel(state, panel.console);
    EXPECT_EQ(panel.from(5, c.panel_col), c.day_row);
    EXPECT_EQ(panel.from(11, c.panel_col - 1), c.orbit_row);
    EXPECT_EQ(panel.from(6, 1), "");
    EXPECT_EQ(panel.from(12, 1), "");
  }
}

// GoogleTest needs the generated names to be unique within one instantiation. AltitudeKm and
// Velocity occur in both tables, which works because the prefixes EdgeValues and NotFinite differ.
INSTANTIATE_TEST_SUITE_P(EdgeValues, PanelField, ::testing::ValuesIn(kEdgeValues),
                         [](const auto& param_info) { return std::string(param_info.param.name); });
INSTANTIATE_TEST_SUITE_P(NotFinite, PanelField, ::testing::ValuesIn(kNotFinite),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
