// PNG reading and writing through libpng's simplified interface.
#include "hosts/headless/png_writer.h"

#include <png.h>

#include <cassert>

namespace headless {

// Both directions use packed RGB, 3 bytes a pixel with no padding between rows. A failed write
// throws PngError with libpng's message; a failed read, at the header or in the pixels, gives
// nullopt.
void write_png(const std::filesystem::path& path, const platform::RgbImage& image,
               PngCompression compression) {
  assert(image.width > 0 && image.height > 0);
  // A 2 by 3 image must hold 18 bytes; the sides are widened before multiplying so that the
  // product cannot overflow an int.
  assert(image.rgb.size() ==
         static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  if (compression == PngCompression::fast) png.flags |= PNG_IMAGE_FLAG_FAST;
  if (png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) == 0) {
    const std::string reason = png.message;
    png_image_free(&png);
    throw PngError("cannot write " + path.string() + ": " + reason);
  }
}

std::optional<platform::RgbImage> read_png(const std::filesystem::path& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    png_image_free(&png);
    return std::nullopt;
  }
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it.
  png.format = PNG_FORMAT_RGB;
  platform::RgbImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) == 0) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace headless
