#include "hosts/headless/trace_writer.h"

#include <string>
#include <string_view>

namespace headless {
namespace {

// The trace's columns after run and cycle, by their names in the mission-state field table.
constexpr std::string_view kColumns[] = {
    "step_count",         "met_total_min",     "met_day",
    "met_hour",           "met_minute",        "sub_lat_deg",
    "sub_lon_deg",        "orbit_angle_deg",   "orbit_number",
    "inclination_deg",    "altitude_km",       "working_altitude_km",
    "period_min",         "ground_period_min", "orbit_rate_deg",
    "ground_rate_deg",    "velocity_kmh",      "shown_altitude_km",
    "altitude_change_km", "quick_mode",        "modified_mode",
    "catching_up",        "met_zero_utc_s",    "footprint_on",
    "night_on",           "observer_lat_deg",  "observer_lon_deg",
    "min_elevation_deg",
};

}  // namespace

TraceWriter::TraceWriter(const std::filesystem::path& path) : file_(path, "the trace file") {
  std::string header = "run,cycle";
  for (const std::string_view name : kColumns) {
    columns_.push_back(mission::field_named(name).value());  // every column is a field
    header += ',';
    header += name;
  }
  header += '\n';
  file_.write(header);
}

void TraceWriter::track_started() {
  ++run_;
  cycle_ = 0;
}

void TraceWriter::cycle_done(const mission::MissionState& s) {
  ++cycle_;
  row_ = std::to_string(run_);
  row_ += ',';
  row_ += std::to_string(cycle_);
  for (const mission::Field& field : columns_) {
    row_ += ',';
    mission::append_field_text(row_, s, field);
  }
  row_ += '\n';
  // A full disk shows at the flush of a row that filled the buffer, or at close().
  file_.write(row_);
}

}  // namespace headless
