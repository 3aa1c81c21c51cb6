// The status panel: a column of rows right of the map (from panel_col) and the row under it
// (bottom_row). Every value is written into a field cleared to its room, so a shorter value
// never shows the tail of a longer one, and cut at the end of its room, so that nothing runs
// past the right edge and wraps onto the map. Nothing on the bottom row ends a line, so the
// screen never scrolls.
#include "display/status_panel.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>
#include <string_view>

#include "display/display_modes.h"
#include "display/panel_fields.h"
#include "mission/length_units.h"
#include "mission/mission_flags.h"
#include "platform/basic_date.h"
#include "platform/basic_format.h"

namespace display {

namespace {

// Fixed for the program's life.
constexpr std::string_view kPositionFormat = "###.# ! ";
constexpr std::string_view kVelocityFormat = "VEL  ##,### K/H";

constexpr std::string_view kInclinationFormat = "###.#";
constexpr std::string_view kPeriodFormat = "##.#";

// Shorter than the dialogue's exact 1.609344: the panel's miles have always been worked
// with this rounded factor, and its shown figures depend on it.
constexpr float kKmPerStatuteMile = 1.6094f;

// A row of the panel column; its text starts col_offset columns from panel_col.
struct ColumnPlace {
  int row;
  int col_offset;
};

// clang-format off
constexpr ColumnPlace kKeyLettersAt       {1,   0};
constexpr ColumnPlace kInclinationLabelAt {2,   0};
constexpr ColumnPlace kInclinationAt      {3,   0};
constexpr ColumnPlace kOrbitAt            {11, -1};
constexpr ColumnPlace kPeriodLabelAt      {15, -1};
constexpr ColumnPlace kPeriodAt           {16,  0};
constexpr ColumnPlace kAltitudeLabelAt    {18, -1};

// The mission clock: free format, then the unit.
struct ClockRow {
  ColumnPlace at;
  float mission::MissionState::*value;
  std::string_view unit;
};
constexpr std::array<ClockRow, 3> kClockRows{{
  {{5, 0}, &mission::MissionState::met_day,    "DAY "},
  {{7, 0}, &mission::MissionState::met_hour,   "HR "},
  {{9, 0}, &mission::MissionState::met_minute, "MIN "},
}};

// The shown altitude in three units, each row ended.
struct AltitudeRow {
  ColumnPlace at;
  float km_per_unit;
  std::string_view format;
};
constexpr std::array<AltitudeRow, 3> kAltitudeRows{{
  {{19, -1}, 1.0f,                        "#,###KM"},
  {{20, -1}, mission::kKmPerNauticalMile, "#,###NM"},
  {{21, -1}, kKmPerStatuteMile,           "#,###M"},
}};
// clang-format on

// Columns of the bottom row.
constexpr int kPositionCol = 1;
constexpr int kVelocityCol = 20;
constexpr int kLaunchLineCol = 40;
constexpr std::string_view kMidnight = "00:00";

// The altitude-change readout lies over the map's top-left corner.
constexpr int kChangeRow = 1;
constexpr int kChangeCol = 2;
constexpr std::string_view kChangeBlank = "       ";
constexpr std::string_view kModifiedMarker = "M";

// panel_col and bottom_row as text positions, and the width of the text grid.
struct Placement {
  int panel_col;
  int bottom_row;
  int text_cols;

  Placement(const mission::MissionState& state, platform::Console& console)
      : panel_col(text_position(state.panel_col)),
        bottom_row(text_position(state.bottom_row)),
        text_cols(console.screen().info().text_cols) {}

  void go(platform::Console& console, ColumnPlace at) const {
    console.locate(at.row, panel_col + at.col_offset);
  }

  // A value of the panel column: its room reaches the right edge.
  void field(platform::Console& console, ColumnPlace at, std::string_view value,
             std::string_view unit = {}) const {
    go(console, at);
    int room = text_cols - (panel_col + at.col_offset) + 1;
    room -= print_within(console, value, room);
    room -= print_within(console, unit, room);
    print_blanks(console, room);
  }

  // A value of the bottom row: its room ends before `next_col`, or at the right edge.
  void bottom_field(platform::Console& console, int col, int next_col,
                    std::string_view text) const {
    console.locate(bottom_row, col);
    const int room = std::min(next_col, text_cols + 1) - col;
    print_blanks(console, room - print_within(console, text, room));
  }

 private:
  static int text_position(float value) {
    // Set by open_tracking_display before any panel output.
    assert(value >= 1 && value <= 80);
    return static_cast<int>(platform::round_half_even(value));
  }

  // Prints as much of the text as the room holds; returns the columns used.
  static int print_within(platform::Console& console, std::string_view text, int room) {
    const std::string_view shown = text.substr(0, static_cast<std::size_t>(std::max(room, 0)));
    console.print(shown);
    return static_cast<int>(shown.size());
  }

  static void print_blanks(platform::Console& console, int count) {
    static constexpr std::string_view kBlanks = "                                        ";
    for (auto left = static_cast<std::size_t>(std::max(count, 0)); left > 0;) {
      const std::string_view blanks = kBlanks.substr(0, left);
      console.print(blanks);
      left -= blanks.size();
    }
  }
};

void write_clock_rows(const mission::MissionState& state, platform::Console& console,
                      Placement place) {
  for (const ClockRow& row : kClockRows) {
    place.field(console, row.at, free_text(state.*row.value), row.unit);
  }
}

void write_keys_and_inclination(const mission::MissionState& state, platform::Console& console,
                                Placement place) {
  place.go(console, kKeyLettersAt);
  console.print("QSCRLE");
  place.go(console, kInclinationLabelAt);
  console.print("INCLIN.");
  place.field(console, kInclinationAt, formatted_text(kInclinationFormat, state.inclination_deg));
}

void write_orbit_and_period(const mission::MissionState& state, platform::Console& console,
                            Placement place) {
  place.field(console, kOrbitAt, free_text(state.orbit_number), "ORB ");
  place.go(console, kPeriodLabelAt);
  console.print("PERIOD");
  place.field(console, kPeriodAt, formatted_text(kPeriodFormat, state.period_min));
  place.go(console, kAltitudeLabelAt);
  console.print_line("ALTITUDE");
}

void write_altitude_and_velocity(const mission::MissionState& state, platform::Console& console,
                                 Placement place) {
  for (const AltitudeRow& row : kAltitudeRows) {
    place.field(console, row.at,
                formatted_text(row.format, state.shown_altitude_km / row.km_per_unit));
    console.print_line();
  }
  place.bottom_field(console, kVelocityCol, kLaunchLineCol,
                     formatted_text(kVelocityFormat, state.velocity_kmh));
}

void write_position(const mission::MissionState& state, platform::Console& console,
                    Placement place) {
  const float lat = state.sub_lat_deg;
  const float lon = state.sub_lon_deg;
  place.bottom_field(console, kPositionCol, kVelocityCol,
                     formatted_text(kPositionFormat, std::fabs(lat), lat < 0 ? "S " : "N ") +
                         formatted_text(kPositionFormat, std::fabs(lon), lon < 0 ? "W " : "E "));
}

void write_altitude_change(const mission::MissionState& state, platform::Console& console) {
  console.locate(kChangeRow, kChangeCol);
  console.print(kChangeBlank);
  console.locate(kChangeRow, kChangeCol);
  console.print(free_text(state.altitude_change_km));
  if (state.modified_mode != mission::kModifiedOff) console.print(kModifiedMarker);
}

// Not ended: past the 40th column of the other display types it wraps to the row below.
// An on-orbit start has no launch; an empty launch time stands for midnight.
void write_launch_line(const mission::MissionState& state, platform::Console& console,
                       Placement place) {
  if (state.on_orbit || !display_mode_for(state.display_type).shows_launch_line) return;
  console.locate(place.bottom_row, kLaunchLineCol);
  console.print("Launched ");
  console.print(platform::format_date(state.launch_date_serial));
  console.print(" at ");
  console.print(state.launch_time_text.empty() ? kMidnight : state.launch_time_text);
}

}  // namespace

void redraw_full_panel(const mission::MissionState& state, platform::Console& console) {
  const Placement place(state, console);
  write_keys_and_inclination(state, console, place);
  write_clock_rows(state, console, place);
  write_orbit_and_period(state, console, place);
  write_altitude_and_velocity(state, console, place);
  write_launch_line(state, console, place);
}

void update_panel(const mission::MissionState& state, platform::Console& console) {
  const Placement place(state, console);
  write_clock_rows(state, console, place);
  if (state.catching_up) return;
  write_keys_and_inclination(state, console, place);
  write_orbit_and_period(state, console, place);
  write_altitude_and_velocity(state, console, place);
  write_position(state, console, place);
  write_altitude_change(state, console);
}

}  // namespace display
