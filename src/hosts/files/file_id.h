// Which file a path names, so that two spellings of one file (a link, a hard link,
// "./x", "out/../x") compare equal, also for files that do not exist yet.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace files {

struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  // Empty for a file that exists; else the part of the path below the nearest folder
  // that exists (which device and inode then name), as the file will be made.
  std::string rest;
  bool is_device = false;  // a character device such as /dev/null, a stream any can share

  bool operator==(const FileId&) const = default;
};

// The file itself when the path leads to one (through links), else its nearest existing
// folder and the rest of the path.
FileId file_id(const std::filesystem::path& path);
// The file an open descriptor reads or writes; nothing when fstat fails (a closed one).
std::optional<FileId> file_id(int fd);

// Whether writing to one would lose what the other holds or reads: the same file, unless it
// is a character device (two outputs to /dev/null lose nothing).
bool same_file(const FileId& a, const FileId& b);

}  // namespace files
