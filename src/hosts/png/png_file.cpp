// PNG reading and writing through libpng's simplified interface.
#include "hosts/png/png_file.h"

#include <png.h>

#include <cassert>

namespace png {

void write_png(const std::filesystem::path& path, const platform::RgbImage& image,
               PngCompression compression) {
  assert(image.width > 0 && image.height > 0);
  assert(image.rgb.size() ==
         static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  info.width = static_cast<png_uint_32>(image.width);
  info.height = static_cast<png_uint_32>(image.height);
  info.format = PNG_FORMAT_RGB;
  if (compression == PngCompression::fast) info.flags |= PNG_IMAGE_FLAG_FAST;
  if (png_image_write_to_file(&info, path.c_str(), 0, image.rgb.data(), 0, nullptr) == 0) {
    const std::string reason = info.message;
    png_image_free(&info);
    throw PngError("cannot write " + path.string() + ": " + reason);
  }
}

namespace {

// The rest of a read begun on `info`, as 8-bit RGB.
std::optional<platform::RgbImage> finish_read(png_image& info) {
  info.format = PNG_FORMAT_RGB;
  platform::RgbImage image;
  image.width = static_cast<int>(info.width);
  image.height = static_cast<int>(info.height);
  image.rgb.resize(PNG_IMAGE_SIZE(info));
  if (png_image_finish_read(&info, nullptr, image.rgb.data(), 0, nullptr) == 0) {
    png_image_free(&info);
    return std::nullopt;
  }
  return image;
}

}  // namespace

std::optional<platform::RgbImage> read_png(const std::filesystem::path& path) {
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&info, path.c_str()) == 0) {
    png_image_free(&info);
    return std::nullopt;
  }
  return finish_read(info);
}

std::optional<platform::RgbImage> read_png(std::span<const std::uint8_t> bytes) {
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&info, bytes.data(), bytes.size()) == 0) {
    png_image_free(&info);
    return std::nullopt;
  }
  return finish_read(info);
}

}  // namespace png
