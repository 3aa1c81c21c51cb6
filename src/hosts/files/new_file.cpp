// Opening output files with O_NOFOLLOW, and O_EXCL where the name is chosen here.
#include "hosts/files/new_file.h"

#include <fcntl.h>
#include <unistd.h>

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

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace files
