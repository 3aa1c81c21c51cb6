// Opening output files with O_NOFOLLOW, and O_EXCL where the name is chosen here.
#include "hosts/files/new_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace files {

constexpr mode_t kNewFileMode = 0666;  // less the user's umask, as any program's files

UniqueFd open_new_file(const std::filesystem::path& path, Creation creation) {
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
  flags |= creation == Creation::new_name ? O_EXCL : O_TRUNC;
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags, kNewFileMode);  // a FIFO's open waits for a reader
  } while (fd < 0 && errno == EINTR);
  return UniqueFd(fd);
}

std::string open_failure_reason(int error) {
  if (error == ELOOP) return "it is a symbolic link, which is not followed";
  return std::strerror(error);
}

}  // namespace files
