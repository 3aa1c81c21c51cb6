// Golden text files: a produced text is compared with a file kept in the tree. On a mismatch
// NAME-ACTUAL.EXT is written beside it and the first differing line is named. With
// ZNQ_UPDATE_GOLDEN=1 in the environment (make golden) the golden file is rewritten instead;
// review the difference by hand before committing it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

inline bool updating_golden() {
  const char* flag = std::getenv("ZNQ_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

inline std::filesystem::path source_path(const std::string& relative) {
  return std::filesystem::path(ZNQ_SOURCE_DIR) / relative;
}

inline std::string read_text_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_text_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The 1-based line where two texts first differ, with both lines.
inline std::string first_line_difference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected);
  std::istringstream a(actual);
  std::string el;
  std::string al;
  for (int line = 1;; ++line) {
    const bool more_e = static_cast<bool>(std::getline(e, el));
    const bool more_a = static_cast<bool>(std::getline(a, al));
    if (!more_e && !more_a) return "texts differ only in their line ends";
    if (!more_e || !more_a || el != al) {
      return "line " + std::to_string(line) + "\n  golden: " + (more_e ? el : "(end)") +
             "\n  actual: " + (more_a ? al : "(end)");
    }
  }
}

// `golden` is a path under the source folder, e.g. "tests/control/golden/x.csv".
inline testing::AssertionResult matches_golden_text(const std::string& actual,
                                                    const std::string& golden) {
  const std::filesystem::path path = source_path(golden);
  std::filesystem::path actual_path = path;
  actual_path.replace_filename(path.stem().string() + "-ACTUAL" + path.extension().string());
  const bool exists = std::filesystem::exists(path);
  if (updating_golden() && (!exists || read_text_file(path) != actual)) {
    write_text_file(path, actual);
    std::filesystem::remove(actual_path);
    return testing::AssertionSuccess();
  }
  if (!exists) {
    write_text_file(actual_path, actual);
    return testing::AssertionFailure() << "no golden file " << path << "; wrote " << actual_path
                                       << ". Review it, then run make golden.";
  }
  const std::string expected = read_text_file(path);
  if (expected == actual) {
    std::filesystem::remove(actual_path);
    return testing::AssertionSuccess();
  }
  write_text_file(actual_path, actual);
  return testing::AssertionFailure()
         << golden << " differs at " << first_line_difference(expected, actual) << "\nwrote "
         << actual_path;
}

}  // namespace test_support
