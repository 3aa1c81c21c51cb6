// Reading a file of any length that a user controls (a catalogue of element sets) in
// pieces, so it costs a piece's memory however long it is. As with small files, only a
// regular file is read: a folder, a device or a FIFO is refused at once, without blocking.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace files {

constexpr std::size_t kFilePieceBytes = 64 * 1024;

struct StreamedFile {
  enum class Outcome { read, missing, refused };
  Outcome outcome = Outcome::missing;
  std::string reason;  // refused: why, for a message ("it is a folder")
};

// Hands the file to `take` piece by piece, in order; `take` returns false to stop early,
// which still counts as read. missing only when nothing is at the path.
StreamedFile read_in_pieces(const std::filesystem::path& path,
                            const std::function<bool(std::string_view)>& take,
                            std::size_t piece_bytes = kFilePieceBytes);

}  // namespace files
