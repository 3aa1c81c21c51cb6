// The --passes file: the CSV header, then the rows of every pass list the program shows.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace headless {

class PassesWriter {
 public:
  // Throws HeadlessError when the file cannot be made, WriteError when the header cannot be
  // written.
  explicit PassesWriter(const std::filesystem::path& path);
  ~PassesWriter();  // closes without a check when close() was not reached
  PassesWriter(const PassesWriter&) = delete;
  PassesWriter& operator=(const PassesWriter&) = delete;

  // Rows, each ended by a newline. Throws WriteError.
  void add(std::string_view csv_rows);
  // Writes out what is held back and closes the file. Throws WriteError.
  void close();

 private:
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
};

}  // namespace headless
