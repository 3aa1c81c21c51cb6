// PNG files of rendered screens: written for snapshots and screenshots, read back by
// golden-image tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>

#include "hosts/files/unique_fd.h"
#include "platform/render.h"

namespace png {

class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// fast: about five times quicker and twice as large, for the many files a run writes;
// small: for files kept in the repository, such as golden images.
enum class PngCompression { fast, small };

// 8-bit RGB, no metadata, so equal images give equal files. Made or replaced, never
// through a symbolic link at the path. Throws PngError.
void write_png(const std::filesystem::path& path, const platform::RgbImage& image,
               PngCompression compression = PngCompression::fast);
// The same into a file already opened for writing (closed here); `path` names it in
// messages.
void write_png(files::UniqueFd file, const std::filesystem::path& path,
               const platform::RgbImage& image, PngCompression compression = PngCompression::fast);

// Any PNG as 8-bit RGB; nothing when the file is missing or not a PNG.
std::optional<platform::RgbImage> read_png(const std::filesystem::path& path);
// The same from the bytes of a PNG file.
std::optional<platform::RgbImage> read_png(std::span<const std::uint8_t> bytes);

}  // namespace png
