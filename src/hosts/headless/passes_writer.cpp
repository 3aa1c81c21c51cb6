#include "hosts/headless/passes_writer.h"

#include <cerrno>
#include <string>

#include "hosts/files/new_file.h"
#include "hosts/headless/headless_run.h"
#include "hosts/headless/output_file.h"
#include "sky/pass_csv.h"

namespace headless {
namespace {

constexpr std::string_view kWhat = "the passes file";

}  // namespace

PassesWriter::PassesWriter(const std::filesystem::path& path)
    : path_(path), file_(open_output(path)) {
  if (file_ == nullptr) {
    throw HeadlessError("cannot write the passes file " + path.string() + ": " +
                        files::open_failure_reason(errno));
  }
  write_checked(file_, std::string(sky::kPassCsvHeader) + '\n', kWhat, path_);
}

PassesWriter::~PassesWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

// A list is written through at once: lists are few, and a file that cannot take one ends
// the run there, not at its end after more snapshots.
void PassesWriter::add(std::string_view csv_rows) {
  write_checked(file_, csv_rows, kWhat, path_);
  errno = 0;
  if (std::fflush(file_) != 0) throw_write_error(kWhat, path_);
}

void PassesWriter::close() {
  std::FILE* file = file_;
  file_ = nullptr;
  close_checked(file, kWhat, path_);
}

}  // namespace headless
