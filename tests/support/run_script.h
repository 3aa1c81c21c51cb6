// Runs the real program headless under a key script at a fixed clock.
#pragma once

#include <string>
#include <string_view>

#include "hosts/headless/headless_run.h"
#include "hosts/script/civil_time.h"

namespace test_support {

inline headless::HeadlessRun run_script(std::string_view script,
                                        std::string_view now = "2026-12-20T03:00:00") {
  headless::Options options;
  options.now = script::parse_civil_time(now);
  return headless::run_headless(options, script);
}

// The rows of a screen text as final.txt holds it.
inline std::vector<std::string> rows_of(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    rows.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return rows;
}

inline bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

}  // namespace test_support
