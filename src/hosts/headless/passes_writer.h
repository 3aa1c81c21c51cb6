// The --passes file: the CSV header, then the rows of every pass list the program shows,
// its moments in UTC to the second.
#pragma once

#include <filesystem>
#include <string>

#include "control/track_observer.h"
#include "hosts/headless/output_file.h"

namespace headless {

class PassesWriter {
 public:
  // Throws HeadlessError when the file cannot be made, WriteError when the header cannot be
  // written.
  explicit PassesWriter(const std::filesystem::path& path);

  // A row per pass of the list. Throws WriteError.
  void add(const control::PassesShown& shown);
  // Writes out what is held back and closes the file. Throws WriteError.
  void close() { file_.close(); }

 private:
  OutputFile file_;
  std::string rows_;  // kept, so that a list needs no new allocation
};

}  // namespace headless
