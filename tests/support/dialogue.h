// The set-up dialogue as a key script, one part per group of questions, the launch that
// the tracking tests start from, and ways to read the dialogue screen it leaves.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_script.h"

namespace test_support {

// Every part is a run of answers, each ending in Enter. The defaults answer everything
// with Enter, except the typed mission time of 0, 0, 0 (which keeps the clock out of it).
// The script ends after the display answer, so the run stops at the start prompt with the
// dialogue on the screen and the state as the dialogue left it.
struct Dialogue {
  std::string start = "1\n\n";   // KSC, heading S
  std::string orbit = "\n\n\n";  // altitude 160N, the default inclination
  std::string mission_time = "m\n\n\n\n";
  std::string display = "\n";
  std::string after;  // the start prompt's answer and what follows

  std::string script() const { return start + orbit + mission_time + display + after; }
};

// KSC with every answer its default, the typed mission time `met_min` minutes, and the
// start answer: the keys of the track come next. The altitude answer may name its unit.
inline std::string ksc_launch(int met_min = 0, std::string_view altitude_answer = "") {
  Dialogue d;
  d.orbit = "\n" + std::string(altitude_answer) + "\n\n";
  d.mission_time = "m\n0\n0\n" + std::to_string(met_min) + "\n";
  d.after = "\n";
  return d.script();
}

inline std::string on_orbit(std::string_view lat, std::string_view lon, std::string_view movement) {
  return "7\n" + std::string(lat) + "\n" + std::string(lon) + "\n" + std::string(movement) + "\n";
}

inline headless::HeadlessRun run_dialogue(const Dialogue& d,
                                          std::string_view now = "2026-12-20T03:00:00") {
  return run_script(d.script(), now);
}

// The screen rows without their trailing blank rows.
inline std::vector<std::string> screen_rows(const headless::HeadlessRun& run) {
  std::vector<std::string> rows = rows_of(run.final_text);
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// Whether the rows hold `expected` one after the other.
inline bool has_rows(const std::vector<std::string>& rows,
                     std::initializer_list<std::string_view> expected) {
  const auto at = std::search(rows.begin(), rows.end(), expected.begin(), expected.end(),
                              [](const std::string& row, std::string_view e) { return row == e; });
  return at != rows.end();
}

inline bool has_row(const std::vector<std::string>& rows, std::string_view expected) {
  return has_rows(rows, {expected});
}

inline std::string row_list(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& row : rows) out += "|" + row + "\n";
  return out;
}

}  // namespace test_support
