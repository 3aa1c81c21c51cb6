// Opening a file that a user or the system controls for reading: without waiting (a FIFO
// with no writer would block its open), and only when it is a regular file, so a folder, a
// device or a FIFO costs its reader one message.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "hosts/files/unique_fd.h"

namespace files {

struct RegularFile {
  enum class Outcome { opened, missing, refused };
  Outcome outcome = Outcome::missing;
  UniqueFd fd;              // opened: the file, to read from its start
  std::uintmax_t size = 0;  // opened: its size as told when it was opened
  std::string reason;       // refused: why, for a message ("it is a folder")
};

// missing only when nothing is at the path; any other failure is refused with its reason.
RegularFile open_regular_file(const std::filesystem::path& path);

}  // namespace files
