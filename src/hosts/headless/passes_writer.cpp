#include "hosts/headless/passes_writer.h"

#include "hosts/pass_csv/pass_csv.h"

namespace headless {

PassesWriter::PassesWriter(const std::filesystem::path& path) : file_(path, "the passes file") {
  file_.write(std::string(pass_csv::kPassCsvHeader) + '\n');
}

// A list is written through at once: lists are few, and a file that cannot take one ends
// the run there, not at its end after more snapshots.
void PassesWriter::add(const control::PassesShown& shown) {
  rows_.clear();
  for (const sky::Pass& pass : shown.list.passes) {
    rows_ += pass_csv::pass_csv_row(shown.query, pass, pass_csv::pass_utc_texts(shown.from, pass),
                                    pass_csv::PassSource{shown.elements});
    rows_ += '\n';
  }
  file_.write(rows_);
  file_.flush();
}

}  // namespace headless
