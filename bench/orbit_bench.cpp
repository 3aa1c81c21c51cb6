// The orbit model's share of a tracking cycle (catch_up_bench.cpp runs a year of them).
#include <benchmark/benchmark.h>

#include <string>

#include "mission/mission_state.h"
#include "orbit/ground_track.h"
#include "orbit/orbit_relations.h"

namespace {

// KSC with every question answered by Enter: heading S, 160 nautical miles, 28.45 degrees.
mission::MissionState ksc_default_start() {
  mission::MissionState state;
  state.site_lat_deg = 28.45f;
  state.site_lon_deg = -80.7f;
  state.heading = std::string(1, 'S');  // a literal here trips g++ 12's false -Wrestrict
  state.altitude_km = 296.32f;
  state.orbit_number = 1;
  orbit::set_up_ground_track(state);
  state.ascent_steps = 90;
  orbit::start_ground_track(state);
  return state;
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

}  // namespace
