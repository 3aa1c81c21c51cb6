// A day of the space station's passes over London from its element set, as the passes page
// lists them: SGP4 all the way, the visibility of each pass included.
#include <benchmark/benchmark.h>

#include "sky/element_set.h"
#include "sky/real_passes.h"
#include "sky/sgp4.h"

namespace {

constexpr const char* kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   19343.69339541  .00001764  00000-0  38792-4 0  9991\n"
    "2 25544  51.6439 211.2001 0007417  17.6667  85.6398 15.50103472202482\n";

void BM_RealPassesIssOverLondonOneDay(benchmark::State& bench) {
  const sky::ElementSet set = *sky::pick_element_set(kIss, "").set;
  const sky::Sgp4 model(set);
  const sky::PassQuery query{{51.5074, -0.1278}, 10, sky::kPassSpanMin};
  // Half a day after the epoch, starting mid-way through nothing in particular.
  const sky::UtcMoment from{set.epoch.serial_days + 0.5};
  for (auto _ : bench) {
    const sky::PassList list = sky::find_real_passes(model, from, query);
    if (list.passes.empty()) bench.SkipWithError("no passes");
    benchmark::DoNotOptimize(list.passes.data());
  }
}
BENCHMARK(BM_RealPassesIssOverLondonOneDay)->Unit(benchmark::kMicrosecond);

}  // namespace
