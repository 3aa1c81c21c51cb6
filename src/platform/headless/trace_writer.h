// The --trace file: a CSV header, then one row at the end of every tracking cycle.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "app/mission_state.h"

namespace headless {

class TraceWriter {
 public:
  // Throws HeadlessError when the file cannot be made.
  explicit TraceWriter(const std::filesystem::path& path);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // run counts the tracks of this execution from 1, cycle the cycles of that track from 1.
  void row(std::int64_t run, std::int64_t cycle, const app::MissionState& state);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace headless
