// Files the program makes (snapshots, screenshots, the trace, the state), opened for
// writing without ever following a symbolic link at their name: a link planted in a
// folder the program writes to is refused, never written through.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "hosts/files/unique_fd.h"

namespace files {

enum class Creation {
  replace,   // made when missing, emptied when a file is there
  new_name,  // made only when nothing at all (not even a link) has the name: EEXIST else
};

// The open descriptor, or none with errno telling why (ELOOP for a link at the name).
UniqueFd open_new_file(const std::filesystem::path& path, Creation creation);

// Writes the whole text, through interruptions and short writes; false on a fault (errno
// says which).
bool write_all(int fd, std::string_view text);

// errno of a failed open_new_file as words for a message: a link at the name is said as
// such rather than as "too many levels of symbolic links".
std::string open_failure_reason(int error);

}  // namespace files
