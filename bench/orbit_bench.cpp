// The orbit model's share of a tracking cycle; a one-year catch-up runs 525,600 of them.
#include <benchmark/benchmark.h>

#include <string>

#include "mission/mission_state.h"
#include "orbit/ascent.h"
#include "orbit/ground_track.h"
#include "orbit/orbit_relations.h"
#include "orbit/split_met.h"
#include "support/typical_state.h"

namespace {

constexpr int kMinutesPerYear = 525600;

mission::MissionState ksc_default_start() {
  return test_support::typical_launch();
}

void BM_update_orbit_relations(benchmark::State& bench) {
  mission::MissionState state;
  state.working_altitude_km = 296.32f;
  for (auto _ : bench) {
    orbit::update_orbit_relations(state);
    benchmark::DoNotOptimize(state.ground_rate_deg);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_update_orbit_relations);

void BM_propagate_step(benchmark::State& bench) {
  mission::MissionState state = ksc_default_start();
  orbit::update_orbit_relations(state);
  for (auto _ : bench) {
    orbit::propagate_step(state);
    benchmark::DoNotOptimize(state.sub_lat_deg);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_propagate_step);

// The orbit work of a catch-up over one year of mission time, launch ascent included.
void BM_one_year_catch_up(benchmark::State& bench) {
  for (auto _ : bench) {
    mission::MissionState state = ksc_default_start();
    for (int minute = 0; minute < kMinutesPerYear; ++minute) {
      orbit::split_met(state);
      orbit::update_ascent(state);
      orbit::propagate_step(state);
      state.met_total_min = state.met_total_min + 1;
    }
    benchmark::DoNotOptimize(state.orbit_number);
  }
  bench.SetItemsProcessed(bench.iterations() * kMinutesPerYear);
}
BENCHMARK(BM_one_year_catch_up)->Unit(benchmark::kMillisecond);

}  // namespace
