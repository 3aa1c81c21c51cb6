#include "hosts/headless/trace_writer.h"

#include "hosts/headless/headless_run.h"
#include "hosts/headless/output_file.h"

namespace headless {
namespace {

constexpr std::string_view kWhat = "the trace file";

constexpr std::string_view kHeader =
    "run,cycle,step_count,met_total_min,met_day,met_hour,met_minute,sub_lat_deg,sub_lon_deg,"
    "orbit_angle_deg,orbit_number,inclination_deg,altitude_km,working_altitude_km,period_min,"
    "ground_period_min,orbit_rate_deg,ground_rate_deg,velocity_kmh,shown_altitude_km,"
    "altitude_change_km,quick_mode,modified_mode,catching_up\n";

}  // namespace

TraceWriter::TraceWriter(const std::filesystem::path& path)
    : path_(path), file_(std::fopen(path.c_str(), "w")) {
  if (file_ == nullptr) throw HeadlessError("cannot write the trace file " + path.string());
  write_checked(file_, kHeader, kWhat, path_);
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
  const auto d = [](float value) { return static_cast<double>(value); };
  std::fprintf(file_,
               "%lld,%lld,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,"
               "%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%.9g,%d\n",
               static_cast<long long>(run_), static_cast<long long>(cycle_), d(s.step_count),
               d(s.met_total_min), d(s.met_day), d(s.met_hour), d(s.met_minute), d(s.sub_lat_deg),
               d(s.sub_lon_deg), d(s.orbit_angle_deg), d(s.orbit_number), d(s.inclination_deg),
               d(s.altitude_km), d(s.working_altitude_km), d(s.period_min), d(s.ground_period_min),
               d(s.orbit_rate_deg), d(s.ground_rate_deg), d(s.velocity_kmh), d(s.shown_altitude_km),
               d(s.altitude_change_km), d(s.quick_mode), d(s.modified_mode), s.catching_up ? 1 : 0);
  // A full disk shows at the flush of a row that filled the buffer, or at close().
  if (std::ferror(file_) != 0) throw_write_error(kWhat, path_);
}

}  // namespace headless
