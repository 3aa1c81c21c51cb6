// A year of catch-up through the real program on the headless host: a launch from the
// default site into the default orbit a year before the clock, every question answered with
// Enter but the launch date. The run ends at the first key poll after the catch-up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "hosts/headless/headless_run.h"
#include "hosts/headless/options.h"
#include "hosts/script/civil_time.h"

namespace {

constexpr std::string_view kNow = "2026-12-20T00:08:00";
// Menu, heading, period or altitude, altitude, inclination, MET or launch time; the launch
// date a year back; launch time, display type, start of track.
constexpr std::string_view kYearBackScript =
    "\n\n\n\n\n\n"
    "12/20/2025\n"
    "\n\n\n"
    "{cycles 1}";
constexpr std::int64_t kCatchUpCycles = 525600;  // 365 days of minutes

void BM_CatchUpOneYear(benchmark::State& bench) {
  headless::Options options;
  options.now = script::parse_civil_time(kNow);
  std::int64_t cycles = 0;
  for (auto _ : bench) {
    const headless::HeadlessRun run = headless::run_headless(options, kYearBackScript);
    if (run.cycles != kCatchUpCycles ||
        run.state.catch_up_target_min != static_cast<float>(kCatchUpCycles)) {
      bench.SkipWithError("the script no longer makes a one-year catch-up");
      return;
    }
    cycles += run.cycles;
    benchmark::DoNotOptimize(run.final_text.data());
  }
  bench.counters["cycles/s"] =
      benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_CatchUpOneYear)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
