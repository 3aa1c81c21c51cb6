// The runner with an element file and a --passes file, for the tests of the passes page:
// the run, the CSV it wrote, and its snapshots' lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/temp_dir.h"
#include "hosts/headless/headless_run.h"
#include "hosts/script/civil_time.h"

namespace headless_test {

struct PassesRun {
  headless::HeadlessRun run;
  std::string csv;
};

// In UTC, with the object chosen as --object chooses it.
inline PassesRun run_with_passes(const std::filesystem::path& elements, const std::string& script,
                                 const char* now, const char* object) {
  TempDir dir;
  headless::Options options;
  options.now = script::parse_civil_time(now);
  options.zone = [](const platform::ClockReading&) { return std::int32_t{0}; };
  options.elements_path = elements;
  options.object = object;
  options.passes_path = dir.path() / "passes.csv";
  PassesRun result{headless::run_headless(options, script), {}};
  std::ostringstream text;
  text << std::ifstream(*options.passes_path, std::ios::binary).rdbuf();
  result.csv = text.str();
  return result;
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::string snapshot_text(const headless::HeadlessRun& run, const std::string& name) {
  for (const script::SnapshotText& snap : run.snapshots) {
    if (snap.name == name) return snap.text;
  }
  ADD_FAILURE() << "no snapshot " << name;
  return {};
}

inline std::vector<std::string> snapshot_lines(const headless::HeadlessRun& run,
                                               const std::string& name) {
  return lines_of(snapshot_text(run, name));
}

}  // namespace headless_test
