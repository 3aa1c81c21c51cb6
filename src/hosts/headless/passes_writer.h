// The --passes file: the CSV header, then the rows of every pass list the program shows.
#pragma once

#include <filesystem>
#include <string_view>

#include "hosts/headless/output_file.h"

namespace headless {

class PassesWriter {
 public:
  // Throws HeadlessError when the file cannot be made, WriteError when the header cannot be
  // written.
  explicit PassesWriter(const std::filesystem::path& path);

  // Rows, each ended by a newline. Throws WriteError.
  void add(std::string_view csv_rows);
  // Writes out what is held back and closes the file. Throws WriteError.
  void close() { file_.close(); }

 private:
  OutputFile file_;
};

}  // namespace headless
