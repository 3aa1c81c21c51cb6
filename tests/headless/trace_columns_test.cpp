// The trace's columns as the runner's man page describes them: a column the trace gains
// fails here until the page names it, and one it loses until the page leaves it out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/temp_dir.h"
#include "hosts/headless/trace_writer.h"

namespace headless {
namespace {

const std::filesystem::path kManPage =
    std::filesystem::path(ZNQ_SOURCE_DIR) / "data/man/znq41-headless.1";

std::vector<std::string> trace_columns() {
  headless_test::TempDir dir;
  const std::filesystem::path path = dir.path() / "trace.csv";
  TraceWriter(path).close();
  std::ifstream in(path);
  std::vector<std::string> columns;
  std::string header;
  std::getline(in, header);
  std::istringstream names(header);
  for (std::string name; std::getline(names, name, ',');) columns.push_back(name);
  return columns;
}

// A request's arguments, a quoted one with its blanks.
std::vector<std::string> arguments(const std::string& request) {
  std::vector<std::string> words;
  std::istringstream in(request);
  in >> std::ws;
  std::string skipped;
  in >> skipped;  // the request itself
  for (std::string word; in >> std::ws && in.peek() != EOF;) {
    if (in.peek() == '"') {
      in.get();
      std::getline(in, word, '"');
    } else {
      in >> word;
    }
    words.push_back(word);
  }
  return words;
}

// The names in bold at the head of each entry of TRACE FILE: ".B name", or ".BR name", then
// words in roman and in bold by turns (".BR a ", " b " (unit)"), the bold ones names.
std::vector<std::string> man_page_columns() {
  std::ifstream in(kManPage);
  std::vector<std::string> columns;
  bool in_section = false;
  bool entry_head = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(".SH")) in_section = line == ".SH TRACE FILE";
    if (!in_section) continue;
    if (entry_head && (line.starts_with(".B ") || line.starts_with(".BR "))) {
      const std::vector<std::string> words = arguments(line);
      for (std::size_t i = 0; i < words.size(); i += 2) columns.push_back(words[i]);
    }
    entry_head = line == ".TP";
  }
  return columns;
}

TEST(TraceColumns, TheManPageDescribesEachInTheTracesOrder) {
  ASSERT_TRUE(std::filesystem::exists(kManPage)) << kManPage;
  const std::vector<std::string> trace = trace_columns();
  ASSERT_GT(trace.size(), 2U);
  EXPECT_EQ(man_page_columns(), trace);
}

}  // namespace
}  // namespace headless
