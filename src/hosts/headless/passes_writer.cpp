#include "hosts/headless/passes_writer.h"

#include <optional>

#include "control/pass_times.h"
#include "hosts/headless/pass_csv.h"
#include "platform/clock.h"

namespace headless {

PassesWriter::PassesWriter(const std::filesystem::path& path) : file_(path, "the passes file") {
  file_.write(std::string(kPassCsvHeader) + '\n');
}

// A list is written through at once: lists are few, and a file that cannot take one ends
// the run there, not at its end after more snapshots.
void PassesWriter::add(const control::PassesShown& shown) {
  const auto utc_text = [&shown](const std::optional<sky::SkyPoint>& point) {
    if (!point) return std::string{};
    const sky::UtcMoment at{shown.from.serial_days + point->minute / platform::kMinutesPerDay};
    return control::iso_utc_text(control::whole_seconds(at));
  };
  rows_.clear();
  for (const sky::Pass& pass : shown.list.passes) {
    const PassUtcTexts utc{utc_text(pass.rise), utc_text(pass.highest), utc_text(pass.set)};
    rows_ += pass_csv_row(shown.query, pass, utc, PassSource{shown.elements});
    rows_ += '\n';
  }
  file_.write(rows_);
  file_.flush();
}

}  // namespace headless
