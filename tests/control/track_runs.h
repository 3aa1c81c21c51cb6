// Headless runs of the whole program with a trace, the trace read back, and the key script
// of a track built from the cycles its keys are meant for.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_script.h"
#include "headless/temp_dir.h"
#include "hosts/headless/headless_run.h"
#include "hosts/script/civil_time.h"
#include "reference_track.h"

namespace control_test {

constexpr std::string_view kStartTime = "2026-12-20T03:00:00";

// One row of the trace: run and cycle, then the values in the header's order.
struct TraceRow {
  int run = 0;
  int cycle = 0;
  std::vector<double> values;
};

struct TracedRun {
  headless::HeadlessRun run;
  std::vector<std::string> columns;  // after run and cycle
  std::vector<TraceRow> rows;

  // The rows of one track, in cycle order.
  std::vector<TraceRow> rows_of_run(int run_number) const {
    std::vector<TraceRow> out;
    for (const TraceRow& row : rows) {
      if (row.run == run_number) out.push_back(row);
    }
    return out;
  }
  double value(const TraceRow& row, std::string_view column) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i] == column) return row.values[i];
    }
    ADD_FAILURE() << "no trace column " << column;
    return 0;
  }
};

inline std::vector<std::string> split_csv(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  return cells;
}

inline TracedRun run_traced(std::string_view script, std::string_view now = kStartTime) {
  headless_test::TempDir dir;
  headless::Options options;
  options.now = script::parse_civil_time(now);
  options.trace_path = dir.path() / "trace.csv";
  TracedRun traced{headless::run_headless(options, script), {}, {}};

  std::ifstream file(*options.trace_path);
  std::string line;
  std::getline(file, line);
  const std::vector<std::string> header = split_csv(line);
  traced.columns.assign(header.begin() + 2, header.end());
  while (std::getline(file, line)) {
    const std::vector<std::string> cells = split_csv(line);
    TraceRow row;
    row.run = std::stoi(cells.at(0));
    row.cycle = std::stoi(cells.at(1));
    for (std::size_t i = 2; i < cells.size(); ++i) row.values.push_back(std::stod(cells[i]));
    traced.rows.push_back(std::move(row));
  }
  return traced;
}

inline std::string script_key(RefKey key) {
  switch (key) {
    case RefKey::quick:
      return "Q";
    case RefKey::slow:
      return "S";
    case RefKey::clear:
      return "C";
    case RefKey::modified:
      return "M";
    case RefKey::up:
      return "{up}";
    case RefKey::down:
      return "{down}";
    case RefKey::right:
      return "{right}";
    case RefKey::left:
      return "{left}";
  }
  return "";
}

// The keys of one track, each held back until its cycle, then a stop once `cycles` cycles
// are done. A key is taken at the first poll after the cycles before it are done; the start
// answer counts as taken in cycle 1, as a key read in that cycle would be.
inline std::string track_script(const std::vector<ScheduledKey>& keys, int cycles) {
  std::string script;
  int taken_in = 1;
  for (const ScheduledKey& k : keys) {
    if (k.cycle > taken_in) script += "{cycles " + std::to_string(k.cycle - taken_in) + "}";
    script += script_key(k.key);
    taken_in = k.cycle;
  }
  return script + "{cycles " + std::to_string(cycles - taken_in + 1) + "}{stop}";
}

// The columns of the trace that the reference computes, by name.
struct RefColumn {
  std::string_view name;
  float RefTrack::*field;
};

inline constexpr RefColumn kRefColumns[] = {
    {"step_count", &RefTrack::step_count},
    {"met_total_min", &RefTrack::met_total_min},
    {"met_day", &RefTrack::met_day},
    {"met_hour", &RefTrack::met_hour},
    {"met_minute", &RefTrack::met_minute},
    {"sub_lat_deg", &RefTrack::sub_lat_deg},
    {"sub_lon_deg", &RefTrack::sub_lon_deg},
    {"orbit_angle_deg", &RefTrack::orbit_angle_deg},
    {"orbit_number", &RefTrack::orbit_number},
    {"inclination_deg", &RefTrack::inclination_deg},
    {"altitude_km", &RefTrack::altitude_km},
    {"working_altitude_km", &RefTrack::working_altitude_km},
    {"period_min", &RefTrack::period_min},
    {"ground_period_min", &RefTrack::ground_period_min},
    {"orbit_rate_deg", &RefTrack::orbit_rate_deg},
    {"ground_rate_deg", &RefTrack::ground_rate_deg},
    {"velocity_kmh", &RefTrack::velocity_kmh},
    {"shown_altitude_km", &RefTrack::shown_altitude_km},
    {"altitude_change_km", &RefTrack::altitude_change_km},
    {"quick_mode", &RefTrack::quick_mode},
    {"modified_mode", &RefTrack::modified_mode},
};

// Steps the reference through the first `cycles` rows of one track and names the first
// value that differs; empty when every value of every row is the same single.
inline std::string first_difference(const TracedRun& traced, int run_number, RefTrack ref,
                                    const std::vector<ScheduledKey>& keys, int cycles) {
  const std::vector<TraceRow> rows = traced.rows_of_run(run_number);
  if (static_cast<int>(rows.size()) < cycles) {
    return "only " + std::to_string(rows.size()) + " cycles traced, " + std::to_string(cycles) +
           " expected";
  }
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    ref_cycle(ref, cycle, keys);
    const TraceRow& row = rows[static_cast<std::size_t>(cycle - 1)];
    for (const RefColumn& column : kRefColumns) {
      const auto traced_value = static_cast<float>(traced.value(row, column.name));
      const float expected = ref.*column.field;
      if (traced_value != expected) {
        char text[160];
        std::snprintf(text, sizeof text, "cycle %d %.*s: traced %.9g, expected %.9g", cycle,
                      static_cast<int>(column.name.size()), column.name.data(),
                      double{traced_value}, double{expected});
        return text;
      }
    }
    const bool traced_catching_up = traced.value(row, "catching_up") != 0;
    if (traced_catching_up != ref.catching_up) {
      return "cycle " + std::to_string(cycle) + " catching_up differs";
    }
  }
  return "";
}

}  // namespace control_test
