// Output files of a run, written with every write and the close checked: a disk that
// fills up or a file that cannot take more ends the run rather than leaving a cut file
// behind a run reported as a success.
#pragma once

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace headless {

// A write to an output file failed; the message names the file and the reason.
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws WriteError for `what` (such as "the trace file") with the reason errno holds.
[[noreturn]] void throw_write_error(std::string_view what, const std::filesystem::path& path);

// Writes the bytes to a FILE opened for `path`; throws WriteError when they do not all go.
void write_checked(std::FILE* file, std::string_view bytes, std::string_view what,
                   const std::filesystem::path& path);

// Closes the FILE and throws WriteError when what it held back could not be written.
void close_checked(std::FILE* file, std::string_view what, const std::filesystem::path& path);

// Makes or replaces the file for writing, never through a symbolic link at its name; null
// with errno set when it cannot.
std::FILE* open_output(const std::filesystem::path& path);

// A file written piece by piece (the trace, the passes): made at once, every write checked,
// the close checked; closed without a check when close() is not reached.
class OutputFile {
 public:
  // Throws HeadlessError naming `what` when the file cannot be made.
  OutputFile(const std::filesystem::path& path, std::string_view what);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Each throws WriteError.
  void write(std::string_view bytes) { write_checked(file_, bytes, what_, path_); }
  void flush();
  // Writes out what is held back and closes the file.
  void close();

 private:
  std::filesystem::path path_;
  std::string what_;
  std::FILE* file_ = nullptr;
};

// Makes or replaces the file with `text` as all it holds. Throws WriteError.
void write_whole_file(const std::filesystem::path& path, std::string_view text,
                      std::string_view what);

}  // namespace headless
