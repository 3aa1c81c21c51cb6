#include "hosts/headless/passes_writer.h"

#include <string>

#include "sky/pass_csv.h"

namespace headless {

PassesWriter::PassesWriter(const std::filesystem::path& path) : file_(path, "the passes file") {
  file_.write(std::string(sky::kPassCsvHeader) + '\n');
}

// A list is written through at once: lists are few, and a file that cannot take one ends
// the run there, not at its end after more snapshots.
void PassesWriter::add(std::string_view csv_rows) {
  file_.write(csv_rows);
  file_.flush();
}

}  // namespace headless
