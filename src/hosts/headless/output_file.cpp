// Checked writes: a short write, a failed flush or a failed close each name the file.
#include "hosts/headless/output_file.h"

#include <cerrno>

#include "hosts/files/new_file.h"
#include "hosts/headless/headless_run.h"

namespace headless {

// Turns stdio failures into exceptions that carry errno's reason. Callers set errno to 0 first, so
// that a stale value is not reported, and a 0 left there drops the reason from the message.
// OutputFile keeps a file open across many writes and write_whole_file does it all in one call;
// both open through open_output and close through close_checked.
void throw_write_error(std::string_view what, const std::filesystem::path& path) {
  // Copied before the message is built, as the string work may change errno.
  const int error = errno;
  std::string message = "cannot write " + std::string(what) + " " + path.string();
  if (error != 0) message += ": " + files::open_failure_reason(error);
  throw WriteError(message);
}

void write_checked(std::FILE* file, std::string_view bytes, std::string_view what,
                   const std::filesystem::path& path) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    throw_write_error(what, path);
  }
}

void close_checked(std::FILE* file, std::string_view what, const std::filesystem::path& path) {
  errno = 0;
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  const int flush_error = errno;
  const bool closed = std::fclose(file) == 0;
  // fclose runs even after a failed flush, so the FILE is released either way; the flush's errno
  // is put back because it is the first cause.
  if (!flushed) errno = flush_error;
  if (!flushed || !closed) throw_write_error(what, path);
}

std::FILE* open_output(const std::filesystem::path& path) {
  files::UniqueFd fd = files::open_new_file(path, files::Creation::replace);
  if (!fd) return nullptr;
  std::FILE* file = ::fdopen(fd.get(), "wb");
  // The FILE owns the descriptor only once fdopen has succeeded; until then `fd` closes it on
  // return.
  if (file != nullptr) fd.release();
  return file;
}

OutputFile::OutputFile(const std::filesystem::path& path, std::string_view what)
    : path_(path), what_(what), file_(open_output(path)) {
  if (file_ == nullptr) {
    throw HeadlessError("cannot write " + what_ + " " + path.string() + ": " +
                        files::open_failure_reason(errno));
  }
}

OutputFile::~OutputFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void OutputFile::flush() {
  errno = 0;
  if (std::fflush(file_) != 0) throw_write_error(what_, path_);
}

void OutputFile::close() {
  std::FILE* file = file_;
  // Cleared first, so that the destructor does not close the FILE a second time when close_checked
  // throws. No write or flush may follow.
  file_ = nullptr;
  close_checked(file, what_, path_);
}

void write_whole_file(const std::filesystem::path& path, std::string_view text,
                      std::string_view what) {
  errno = 0;
  std::FILE* file = open_output(path);
  if (file == nullptr) throw_write_error(what, path);
  try {
    write_checked(file, text, what, path);
  } catch (const WriteError&) {
    // write_checked leaves the FILE open when it throws, while close_checked closes it itself and
    // so stands outside the try.
    std::fclose(file);
    throw;
  }
  close_checked(file, what, path);
}

}  // namespace headless
