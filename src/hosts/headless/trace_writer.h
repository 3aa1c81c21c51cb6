// The --trace file: a CSV header, then one row at the end of every tracking cycle.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "control/track_observer.h"
#include "hosts/headless/output_file.h"
#include "mission/mission_state.h"
#include "mission/mission_state_fields.h"

namespace headless {

// Sees the program's tracks; rows count the tracks of this execution from 1 and the cycles
// of each track from 1. A row that cannot be written throws WriteError, which ends the run.
class TraceWriter final : public control::TrackObserver {
 public:
  // Throws HeadlessError when the file cannot be made.
  explicit TraceWriter(const std::filesystem::path& path);

  void track_started() override;
  void cycle_done(const mission::MissionState& state) override;
  // Writes out what is held back and closes the file. Throws WriteError.
  void close() { file_.close(); }

 private:
  OutputFile file_;
  std::int64_t run_ = 0;
  std::int64_t cycle_ = 0;
  std::vector<mission::Field> columns_;
  std::string row_;  // kept, so that a row needs no new allocation
};

}  // namespace headless
