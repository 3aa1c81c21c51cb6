// The status panel: a column of rows right of the map (from panel_col) and the row under it
// (bottom_row). Every value overwrites its old text in place; only the altitude-change
// readout is blanked first. Nothing on the bottom row ends a line, so the screen never scrolls.
#include "display/status_panel.h"

#include <array>
#include <cassert>
#include <cmath>
#include <string_view>

#include "display/display_modes.h"
#include "display/panel_fields.h"
#include "platform/basic_date.h"
#include "platform/basic_format.h"

namespace display {

namespace {

// Fixed for the program's life.
constexpr std::string_view kPositionFormat = "###.# ! ";
constexpr std::string_view kVelocityFormat = "VEL  ##,### K/H";

constexpr std::string_view kInclinationFormat = "###.#";
constexpr std::string_view kPeriodFormat = "##.#";

constexpr float kKmPerNauticalMile = 1.852f;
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
  {{19, -1}, 1.0f,               "#,###KM"},
  {{20, -1}, kKmPerNauticalMile, "#,###NM"},
  {{21, -1}, kKmPerStatuteMile,  "#,###M"},
}};
// clang-format on

// Columns of the bottom row.
constexpr int kPositionCol = 1;
constexpr int kVelocityCol = 20;
constexpr int kLaunchLineCol = 40;

// The altitude-change readout lies over the map's top-left corner.
constexpr int kChangeRow = 1;
constexpr int kChangeCol = 2;
constexpr std::string_view kChangeBlank = "       ";
constexpr std::string_view kModifiedMarker = "M";

// panel_col and bottom_row as text positions.
struct Placement {
  int panel_col;
  int bottom_row;

  explicit Placement(const mission::MissionState& state)
      : panel_col(text_position(state.panel_col)), bottom_row(text_position(state.bottom_row)) {}

  void go(platform::Console& console, ColumnPlace at) const {
    console.locate(at.row, panel_col + at.col_offset);
  }

 private:
  static int text_position(float value) {
    // Set by open_tracking_display before any panel output.
    assert(value >= 1 && value <= 80);
    return static_cast<int>(platform::round_half_even(value));
  }
};

void write_clock_rows(const mission::MissionState& state, platform::Console& console,
                      Placement place) {
  for (const ClockRow& row : kClockRows) {
    place.go(console, row.at);
    print_free(console, state.*row.value);
    console.print(row.unit);
  }
}

void write_keys_and_inclination(const mission::MissionState& state, platform::Console& console,
                                Placement place) {
  place.go(console, kKeyLettersAt);
  console.print("QSCRLE");
  place.go(console, kInclinationLabelAt);
  console.print("INCLIN.");
  place.go(console, kInclinationAt);
  print_formatted(console, kInclinationFormat, state.inclination_deg);
}

void write_orbit_and_period(const mission::MissionState& state, platform::Console& console,
                            Placement place) {
  place.go(console, kOrbitAt);
  print_free(console, state.orbit_number);
  console.print("ORB ");
  place.go(console, kPeriodLabelAt);
  console.print("PERIOD");
  place.go(console, kPeriodAt);
  print_formatted(console, kPeriodFormat, state.period_min);
  place.go(console, kAltitudeLabelAt);
  console.print_line("ALTITUDE");
}

void write_altitude_and_velocity(const mission::MissionState& state, platform::Console& console,
                                 Placement place) {
  for (const AltitudeRow& row : kAltitudeRows) {
    place.go(console, row.at);
    print_formatted(console, row.format, state.shown_altitude_km / row.km_per_unit);
    console.print_line();
  }
  console.locate(place.bottom_row, kVelocityCol);
  print_formatted(console, kVelocityFormat, state.velocity_kmh);
}

void write_position(const mission::MissionState& state, platform::Console& console,
                    Placement place) {
  console.locate(place.bottom_row, kPositionCol);
  const float lat = state.sub_lat_deg;
  const float lon = state.sub_lon_deg;
  print_formatted(console, kPositionFormat, std::fabs(lat), lat < 0 ? "S " : "N ");
  print_formatted(console, kPositionFormat, std::fabs(lon), lon < 0 ? "W " : "E ");
}

void write_altitude_change(const mission::MissionState& state, platform::Console& console) {
  console.locate(kChangeRow, kChangeCol);
  console.print(kChangeBlank);
  console.locate(kChangeRow, kChangeCol);
  print_free(console, state.altitude_change_km);
  if (state.modified_mode != 0) console.print(kModifiedMarker);
}

// Not ended: past the 40th column of the other display types it wraps to the row below.
void write_launch_line(const mission::MissionState& state, platform::Console& console,
                       Placement place) {
  if (!display_mode_for(state.display_type).shows_launch_line) return;
  console.locate(place.bottom_row, kLaunchLineCol);
  console.print("Launched ");
  console.print(platform::format_date(state.launch_date_serial));
  console.print(" at ");
  console.print(state.launch_time_text);
}

}  // namespace

void redraw_full_panel(const mission::MissionState& state, platform::Console& console) {
  const Placement place(state);
  write_keys_and_inclination(state, console, place);
  write_clock_rows(state, console, place);
  write_orbit_and_period(state, console, place);
  write_altitude_and_velocity(state, console, place);
  write_launch_line(state, console, place);
}

void update_panel(const mission::MissionState& state, platform::Console& console) {
  const Placement place(state);
  write_clock_rows(state, console, place);
  if (state.catching_up) return;
  write_keys_and_inclination(state, console, place);
  write_orbit_and_period(state, console, place);
  write_altitude_and_velocity(state, console, place);
  write_position(state, console, place);
  write_altitude_change(state, console);
}

}  // namespace display
