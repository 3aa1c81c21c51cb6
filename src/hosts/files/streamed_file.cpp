// Opened as small files are (small_file.cpp), then read a piece at a time.
#include "hosts/files/streamed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "hosts/files/unique_fd.h"

namespace files {
namespace {

StreamedFile refused(std::string reason) {
  return {StreamedFile::Outcome::refused, std::move(reason)};
}

}  // namespace

StreamedFile read_in_pieces(const std::filesystem::path& path,
                            const std::function<bool(std::string_view)>& take,
                            std::size_t piece_bytes) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd) {
    if (errno == ENOENT) return {};
    return refused(std::strerror(errno));
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return refused(std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return refused("it is a folder");
  if (!S_ISREG(status.st_mode)) return refused("it is not a regular file");
  std::vector<char> piece(piece_bytes);
  for (;;) {
    const ssize_t n = ::read(fd.get(), piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refused(std::strerror(errno));
    if (n == 0 || !take({piece.data(), static_cast<std::size_t>(n)})) break;
  }
  return {StreamedFile::Outcome::read, {}};
}

}  // namespace files
