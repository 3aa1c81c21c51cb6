// The orbit model's share of a tracking cycle (catch_up_bench.cpp runs a year of them).
#include <benchmark/benchmark.h>

#include <string>

#include "mission/mission_state.h"
#include "orbit/ground_track.h"
#include "orbit/orbit_relations.h"
#include "support/typical_state.h"

namespace {

mission::MissionState ksc_default_start() {
  return test_support::typical_launch();
}

void BM_update_orbit_relations(benchmark::State& bench) {
  // Only the altitude is set here; everything else keeps the state's defaults.
  mission::MissionState state;
  state.working_altitude_km = 296.32f;
  for (auto _ : bench) {
    orbit::update_orbit_relations(state);
    benchmark::DoNotOptimize(state.ground_rate_deg);
    // Makes the compiler treat the state's memory as read, so that stores to fields other than the
    // one named above are kept.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_update_orbit_relations);

void BM_propagate_step(benchmark::State& bench) {
  mission::MissionState state = ksc_default_start();
  orbit::update_orbit_relations(state);
  for (auto _ : bench) {
    // The state carries over, so each step starts where the last one ended instead of repeating
    // one position.
    orbit::propagate_step(state);
    benchmark::DoNotOptimize(state.sub_lat_deg);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_propagate_step);

}  // namespace
