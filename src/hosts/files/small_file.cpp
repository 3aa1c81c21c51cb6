// A bounded read: a regular file opened without waiting, read to at most one byte past the
// bound.
#include "hosts/files/small_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hosts/files/regular_file.h"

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
  RegularFile file = open_regular_file(path);
  if (file.outcome == RegularFile::Outcome::missing) return {};
  if (file.outcome == RegularFile::Outcome::refused) return refused(std::move(file.reason));
  if (file.size > max_bytes) return refused(too_large(max_bytes));
  const UniqueFd& fd = file.fd;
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
