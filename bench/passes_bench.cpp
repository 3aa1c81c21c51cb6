// A day of the model's passes over KSC, as the passes page lists them with each pass's
// visibility: an ordinary orbit, the fastest track an orbit above the surface makes, and
// tracks no orbit makes, whose inclination winds their latitude round the globe many times
// a minute (the dialogue takes any inclination).
#include <benchmark/benchmark.h>

#include "sky/passes.h"
#include "sky/sun.h"
#include "sky/track_model.h"
#include "sky/utc_moment.h"
#include "support/on_orbit_state.h"

namespace {

constexpr double kMinutesPerDay = 1440;
const sky::UtcMoment kStart{46376.125};  // 20 December 2026, 03:00 UTC

sky::UtcMoment moment_at(double minute) {
  return {kStart.serial_days + minute / kMinutesPerDay};
}

void BM_ModelPassesOneDay(benchmark::State& bench, float inclination_deg, float altitude_km,
                          double min_elevation_deg) {
  const sky::TrackModel model = sky::track_model_of(
      test_support::on_orbit_state(28.45f, -80.7f, inclination_deg, altitude_km));
  const sky::PassQuery query{{28.45, -80.7}, min_elevation_deg, sky::kPassSpanMin};
  const sky::Sunlight sunlight{[](double minute) {
                                 return sky::daylight(moment_at(minute), 28.45, -80.7) ==
                                        sky::Daylight::night;
                               },
                               [](double minute, const sky::EarthFixedKm& object) {
                                 return sky::sunlit(moment_at(minute), object);
                               }};
  std::size_t passes = 0;
  for (auto _ : bench) {
    const sky::PassList list = sky::find_passes(model, query, sunlight);
    passes = list.passes.size();
    benchmark::DoNotOptimize(list.passes.data());
  }
  bench.counters["passes"] = static_cast<double>(passes);
}
BENCHMARK_CAPTURE(BM_ModelPassesOneDay, default_orbit, 28.45f, 296.32f, 10.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelPassesOneDay, lowest_over_the_poles, 180.0f, 150.0f, 0.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelPassesOneDay, inclination_1e4, 1e4f, 400.0f, 10.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelPassesOneDay, inclination_1e30, 1e30f, 400.0f, 10.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelPassesOneDay, inclination_1e30_from_89_9, 1e30f, 400.0f, 89.9)
    ->Unit(benchmark::kMillisecond);

}  // namespace
