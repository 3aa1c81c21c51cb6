#include "hosts/headless/passes_writer.h"

#include <cstddef>

#include "hosts/pass_csv/pass_csv.h"

namespace headless {

PassesWriter::PassesWriter(const std::filesystem::path& path) : file_(path, "the passes file") {
  file_.write(std::string(pass_csv::kPassCsvHeader) + '\n');
}

// A list is written through at once: lists are few, and a file that cannot take one ends
// the run there, not at its end after more snapshots.
void PassesWriter::add(const control::PassesShown& shown) {
  rows_.clear();
  for (std::size_t i = 0; i < shown.list.passes.size(); ++i) {
    const sky::Pass& pass = shown.list.passes[i];
    const sky::ElementSet* elements =
        i < shown.pass_elements.size() ? shown.pass_elements[i] : shown.elements;
    rows_ += pass_csv::pass_csv_row(shown.query, pass, pass_csv::pass_utc_texts(shown.from, pass),
                                    pass_csv::PassSource{elements});
    rows_ += '\n';
  }
  file_.write(rows_);
  file_.flush();
}

}  // namespace headless
