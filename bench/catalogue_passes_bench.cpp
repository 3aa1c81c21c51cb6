// A catalogue's day of passes over one place, as znq41-passes works it out: 1,000 low orbits
// (SGP4's near-Earth model, 350 to 1,200 km, every inclination), in one thread and in one
// for each core. The rate is object-days a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "hosts/passes/catalogue_passes.h"
#include "sky/element_set.h"

namespace {

constexpr int kObjects = 1000;

// The digits of columns 1 to 68, each minus sign as 1, modulo 10, in column 69.
std::string with_checksum(std::string line) {
  int sum = 0;
  for (char c : line) {
    if (c >= '0' && c <= '9') sum += c - '0';
    if (c == '-') ++sum;
  }
  return line + static_cast<char>('0' + sum % 10);
}

std::string catalogue_text() {
  std::string text;
  for (int i = 0; i < kObjects; ++i) {
    const int number = 10000 + i;
    const double inclination = 0.5 + (i * 37 % 1790) / 10.0;
    const double node = i * 7.3 - 360.0 * static_cast<int>(i * 7.3 / 360.0);
    const double anomaly = i * 13.7 - 360.0 * static_cast<int>(i * 13.7 / 360.0);
    const double mean_motion = 12.5 + (i % 300) / 100.0;  // 1,200 km to 350 km
    char line1[80];
    char line2[80];
    std::snprintf(line1, sizeof line1,
                  "1 %05dU 24001A   24180.50000000  .00001000  00000-0  10000-3 0  999", number);
    std::snprintf(line2, sizeof line2, "2 %05d %8.4f %8.4f 0001000  90.0000 %8.4f %11.8f    1",
                  number, inclination, node, anomaly, mean_motion);
    text += "OBJECT " + std::to_string(number) + "\n" + with_checksum(line1) + "\n" +
            with_checksum(line2) + "\n";
  }
  return text;
}

void BM_CataloguePassesOneDay(benchmark::State& bench) {
  sky::ElementSetCollector collector;
  collector.feed(catalogue_text());
  const sky::CollectedElementSets sets = collector.finish();
  if (sets.sets.size() != static_cast<std::size_t>(kObjects)) {
    bench.SkipWithError(sets.error.c_str());
    return;
  }
  const passes::CatalogueQuery query{{{51.5074, -0.1278}, 10, sky::kPassSpanMin},
                                     {sets.sets.front().epoch.serial_days + 0.5}};
  const auto threads = static_cast<unsigned>(bench.range(0));
  for (auto _ : bench) {
    const passes::CataloguePasses found = passes::catalogue_passes(sets.sets, query, threads);
    if (found.rows.empty() || !found.left_out.empty())
      bench.SkipWithError("not every object listed");
    benchmark::DoNotOptimize(found.rows.data());
  }
  bench.SetItemsProcessed(bench.iterations() * kObjects);
  bench.counters["threads"] = threads;
}
BENCHMARK(BM_CataloguePassesOneDay)
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
