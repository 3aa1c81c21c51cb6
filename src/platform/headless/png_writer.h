// PNG files of rendered screens: written for snapshots, read back by golden-image tests.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/render.h"

namespace headless {

class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// 8-bit RGB, no metadata, so equal images give equal files. Throws PngError.
void write_png(const std::filesystem::path& path, const platform::RgbImage& image);

// Any PNG as 8-bit RGB; nothing when the file is missing or not a PNG.
std::optional<platform::RgbImage> read_png(const std::filesystem::path& path);

}  // namespace headless
