// Headless runs of the whole program with a trace, and the trace read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "headless/temp_dir.h"
#include "hosts/headless/headless_run.h"
#include "hosts/script/civil_time.h"
#include "support/dialogue.h"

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
  std::string trace_text;            // the file as written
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
  TracedRun traced{headless::run_headless(options, script), {}, {}, {}};
  {
    std::ifstream whole(*options.trace_path, std::ios::binary);
    std::ostringstream text;
    text << whole.rdbuf();
    traced.trace_text = text.str();
  }

  std::istringstream file(traced.trace_text);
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

}  // namespace control_test
