#include "hosts/headless/trace_writer.h"

#include <cerrno>
#include <string>
#include <string_view>

#include "hosts/files/new_file.h"
#include "hosts/headless/headless_run.h"
#include "hosts/headless/output_file.h"

namespace headless {
namespace {

constexpr std::string_view kWhat = "the trace file";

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

TraceWriter::TraceWriter(const std::filesystem::path& path)
    : path_(path), file_(open_output(path)) {
  if (file_ == nullptr) {
    throw HeadlessError("cannot write the trace file " + path.string() + ": " +
                        files::open_failure_reason(errno));
  }
  std::string header = "run,cycle";
  for (const std::string_view name : kColumns) {
    columns_.push_back(mission::field_named(name).value());  // every column is a field
    header += ',';
    header += name;
  }
  header += '\n';
  write_checked(file_, header, kWhat, path_);
}

TraceWriter::~TraceWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

void TraceWriter::close() {
  std::FILE* file = file_;
  file_ = nullptr;
  close_checked(file, kWhat, path_);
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
  std::fputs(row_.c_str(), file_);
  // A full disk shows at the flush of a row that filled the buffer, or at close().
  if (std::ferror(file_) != 0) throw_write_error(kWhat, path_);
}

}  // namespace headless
