// PNG reading and writing through libpng's simplified interface.
#include "hosts/png/png_file.h"

#include <png.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "hosts/files/new_file.h"

namespace png {

namespace {

[[noreturn]] void throw_write_error(const std::filesystem::path& path, const std::string& why) {
  throw PngError("cannot write " + path.string() + ": " + why);
}

}  // namespace

void write_png(const std::filesystem::path& path, const platform::RgbImage& image,
               PngCompression compression) {
  files::UniqueFd file = files::open_new_file(path, files::Creation::replace);
  // errno must still be the one left by the open, so no other call belongs between the two lines.
  if (!file) throw_write_error(path, files::open_failure_reason(errno));
  write_png(std::move(file), path, image, compression);
}

void write_png(files::UniqueFd file, const std::filesystem::path& path,
               const platform::RgbImage& image, PngCompression compression) {
  assert(image.width > 0 && image.height > 0);
  // Rows are packed at three bytes a pixel: 640 x 350 needs 672,000 bytes. The casts come before
  // the multiplication so that it is not done in int.
  assert(image.rgb.size() ==
         static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
  std::FILE* stream = ::fdopen(file.get(), "wb");
  if (stream == nullptr) throw_write_error(path, std::strerror(errno));
  // From here fclose() closes the descriptor, so the UniqueFd must give it up or it would be
  // closed twice. When fdopen() fails the descriptor has not been taken over, hence the release
  // only after that check.
  file.release();
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  info.width = static_cast<png_uint_32>(image.width);
  info.height = static_cast<png_uint_32>(image.height);
  info.format = PNG_FORMAT_RGB;
  if (compression == PngCompression::fast) info.flags |= PNG_IMAGE_FLAG_FAST;
  // The zero after the stream asks for no conversion to 8 bits, as the data already is; the zero
  // after the pixels is the row stride, which libpng takes as tightly packed rows.
  if (png_image_write_to_stdio(&info, stream, 0, image.rgb.data(), 0, nullptr) == 0) {
    const std::string reason = info.message;
    png_image_free(&info);
    // The stream is a plain pointer that an exception would not close, so it is closed before the
    // throw.
    std::fclose(stream);
    throw_write_error(path, reason);
  }
  // What the stream holds back shows a full disk only at its flush or close.
  errno = 0;
  // ferror() also catches a write that failed earlier, which a later successful flush would not
  // report.
  const bool flushed = std::fflush(stream) == 0 && std::ferror(stream) == 0;
  const int flush_error = errno;
  // The close runs even after a failed flush, to release the descriptor. It may overwrite errno,
  // so the flush's error was saved and is put back as the first cause.
  const bool closed = std::fclose(stream) == 0;
  if (!flushed) errno = flush_error;
  if (!flushed || !closed) throw_write_error(path, std::strerror(errno));
}

namespace {

// The rest of a read begun on `info`, as 8-bit RGB.
std::optional<platform::RgbImage> finish_read(png_image& info) {
  // The format must be set before the size is computed, since PNG_IMAGE_SIZE depends on it, and
  // before the finish, where libpng converts the pixels to it.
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
  // This reads only the header, which supplies the width and height. After a success libpng holds
  // the file open until the read is finished or freed, so finish_read() must follow.
  if (png_image_begin_read_from_file(&info, path.c_str()) == 0) {
    png_image_free(&info);
    return std::nullopt;
  }
  return finish_read(info);
}

std::optional<platform::RgbImage> read_png(std::span<const std::uint8_t> bytes) {
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  // libpng reads from the caller's bytes without copying them, so they must stay valid until
  // finish_read() returns.
  if (png_image_begin_read_from_memory(&info, bytes.data(), bytes.size()) == 0) {
    png_image_free(&info);
    return std::nullopt;
  }
  return finish_read(info);
}

}  // namespace png
