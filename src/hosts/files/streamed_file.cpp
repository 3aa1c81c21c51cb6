// A regular file opened without waiting, then read a piece at a time.
#include "hosts/files/streamed_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "hosts/files/regular_file.h"

namespace files {
namespace {

// Each call reads through a single buffer of piece_bytes, so the view given to `take` holds good
// only until `take` returns. The open's missing and refused outcomes are passed on, and a read
// error gives refused even when earlier pieces were already taken.
StreamedFile refused(std::string reason) {
  return {StreamedFile::Outcome::refused, std::move(reason)};
}

}  // namespace

StreamedFile read_in_pieces(const std::filesystem::path& path,
                            const std::function<bool(std::string_view)>& take,
                            std::size_t piece_bytes) {
  RegularFile file = open_regular_file(path);
  if (file.outcome == RegularFile::Outcome::missing) return {};
  if (file.outcome == RegularFile::Outcome::refused) return refused(std::move(file.reason));
  const UniqueFd& fd = file.fd;
  // piece_bytes must be above 0: a read into an empty buffer returns 0, which the loop takes for
  // the end.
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
