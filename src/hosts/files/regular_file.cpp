/*
 * Opens a path for reading and accepts it only if it is a regular file, handing back the
 * descriptor with its size, or else a reason for refusing.
 */
#include "hosts/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace files {
namespace {

RegularFile refused(std::string reason) {
  RegularFile file;
  file.outcome = RegularFile::Outcome::refused;
  file.reason = std::move(reason);
  return file;
}

}  // namespace

RegularFile open_regular_file(const std::filesystem::path& path) {
  // O_NONBLOCK keeps the open of a FIFO without a writer from waiting, so the type checks below
  // are reached.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd) {
    if (errno == ENOENT) return {};
    return refused(std::strerror(errno));
  }
  struct stat status {};
  // Asks the descriptor, not the path, so type and size belong to the file actually opened.
  if (::fstat(fd.get(), &status) != 0) return refused(std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return refused("it is a folder");
  if (!S_ISREG(status.st_mode)) return refused("it is not a regular file");
  RegularFile file;
  file.outcome = RegularFile::Outcome::opened;
  file.fd = std::move(fd);
  file.size = status.st_size < 0 ? 0 : static_cast<std::uintmax_t>(status.st_size);
  return file;
}

}  // namespace files
