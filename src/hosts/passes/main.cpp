// znq41-passes: every object's passes over a place, from element sets, as CSV on standard
// output.
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "hosts/element_file/element_file.h"
#include "hosts/passes/catalogue_passes.h"
#include "hosts/passes/passes_options.h"
#include "platform/clock.h"

namespace {

// Bad options and element sets that cannot be read end with 2; a failed write or another exception
// ends with 1.
constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;
// 1 January 1970 on the date-serial scale.
constexpr double kSerialOfUnixEpoch = 25569.0;

int fail(const std::string& message, int status) {
  std::cerr << "znq41-passes: " << message << '\n';
  return status;
}

// What goes to standard output must arrive there too (a full disk, a closed pipe).
int print(const std::string& text, int status) {
  // The flush pushes the buffered text out before the stream is tested; without it a failed write
  // could show only after a status of 0 was returned.
  std::cout << text << std::flush;
  if (!std::cout) return fail("cannot write to standard output", kExitFailure);
  return status;
}

// The system's clock, to the whole second.
sky::UtcMoment now() {
  // The cast drops the fraction of a second. 86,400 seconds after the epoch gives 25570.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  return {kSerialOfUnixEpoch + static_cast<double>(seconds) / platform::kSecondsPerDay};
}

unsigned cores() {
  // hardware_concurrency may return 0 when the count is not known, and catalogue_passes needs at
  // least 1.
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const passes::Options options = passes::parse_options(args);
    if (options.help) return print(passes::usage_text(), 0);
    if (options.version) return print(passes::version_text(), 0);
    const element_file::ElementSetsRead read =
        element_file::read_element_sets(options.elements, options.objects);
    // Notes and left-out objects go to standard error, so standard output holds the CSV alone.
    // They are printed before the error is looked at, so a failed read still shows its notes.
    for (const std::string& note : read.notes) std::cerr << "znq41-passes: " << note << '\n';
    if (!read.error.empty()) return fail(read.error, kExitUsage);
    // The span is kept in minutes: 24 hours become 1440.
    const passes::CatalogueQuery query{
        {options.observer, options.min_elevation_deg, options.hours * platform::kMinutesPerHour},
        options.from.value_or(now()),
        options.visible_only};
    const passes::CataloguePasses found =
        passes::catalogue_passes(read.sets, query, options.threads.value_or(cores()));
    for (const std::string& line : found.left_out) std::cerr << "znq41-passes: " << line << '\n';
    return print(passes::catalogue_csv_header() + '\n' + found.rows, 0);
  } catch (const passes::UsageError& error) {
    return fail(error.what(), kExitUsage);
  } catch (const std::exception& error) {
    // A std::exception thrown in a worker thread ends here too, because catalogue_passes rethrows
    // it on this thread once the workers are joined.
    return fail(error.what(), kExitFailure);
  }
}
