// Reading a file that a user or the system controls (a settings file, later an element
// set): only a regular file of bounded size is read, whole. A folder, a device, a FIFO or a
// file past the bound is refused at once, without blocking and without reading it, so
// such a file costs its reader one message and no memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace files {

constexpr std::size_t kSmallFileBytes = 64 * 1024;

struct SmallFile {
  enum class Outcome { read, missing, refused };
  Outcome outcome = Outcome::missing;
  std::string text;    // read: all the file holds
  std::string reason;  // refused: why, for a message ("it is a folder")
};

// missing only when nothing is at the path; any other failure is refused with its reason.
SmallFile read_small_file(const std::filesystem::path& path,
                          std::size_t max_bytes = kSmallFileBytes);

}  // namespace files
