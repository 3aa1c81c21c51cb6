// A bounded read: opened without waiting (a FIFO with no writer would block its open),
// checked to be a regular file, read to at most one byte past the bound.
#include "hosts/files/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hosts/files/unique_fd.h"

namespace files {
namespace {

SmallFile refused(std::string reason) {
  return {SmallFile::Outcome::refused, {}, std::move(reason)};
}

std::string too_large(std::size_t max_bytes) {
  return "it is larger than " + std::to_string(max_bytes) + " bytes";
}

}  // namespace

SmallFile read_small_file(const std::filesystem::path& path, std::size_t max_bytes) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd) {
    if (errno == ENOENT) return {};
    return refused(std::strerror(errno));
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return refused(std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return refused("it is a folder");
  if (!S_ISREG(status.st_mode)) return refused("it is not a regular file");
  if (status.st_size < 0 || static_cast<std::size_t>(status.st_size) > max_bytes) {
    return refused(too_large(max_bytes));
  }
  // The size may have grown since, or be told as 0 (as files under /proc are): the read
  // itself stops one byte past the bound.
  std::string text(max_bytes + 1, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refused(std::strerror(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > max_bytes) return refused(too_large(max_bytes));
  text.resize(got);
  return {SmallFile::Outcome::read, std::move(text), {}};
}

}  // namespace files
