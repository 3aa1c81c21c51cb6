// One SGP4 step, as the start of a real object takes it: a near-Earth set, and deep-space
// sets whose resonance is integrated from the epoch on every call (so a step costs more the
// further it lies from the epoch: the moments run over the day after it).
#include <benchmark/benchmark.h>

#include "sky/element_set.h"
#include "sky/sgp4.h"

namespace {

constexpr double kMinutesPerDay = 1440.0;
constexpr double kStepMinutes = 7.0;

// The space station; a geostationary and a 12-hour object of the published verification sets.
constexpr const char* kNearEarth =
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";
constexpr const char* kGeostationary =
    "1 28626U 05008A   06176.46683397 -.00000205  00000-0  10000-3 0  2190\n"
    "2 28626   0.0019 286.9433 0000335  13.7918  55.6504  1.00270176  4891\n";
constexpr const char* kTwelveHours =
    "1 08195U 75081A   06176.33215444  .00000099  00000-0  11873-3 0   813\n"
    "2 08195  64.1586 279.0717 6877146 264.7651  20.2257  2.00491383225656\n";

void sgp4_step(benchmark::State& bench, const char* text) {
  const sky::PickedElementSet picked = sky::pick_element_set(text, "");
  if (!picked.set) {
    bench.SkipWithError(picked.error.c_str());
    return;
  }
  const sky::Sgp4 model(*picked.set);
  double minutes = 0.0;
  for (auto _ : bench) {
    const sky::Sgp4Position at = model.at_minutes_since_epoch(minutes);
    benchmark::DoNotOptimize(at);
    minutes += kStepMinutes;
    if (minutes >= kMinutesPerDay) minutes -= kMinutesPerDay;
  }
}

void BM_Sgp4StepNearEarth(benchmark::State& bench) {
  sgp4_step(bench, kNearEarth);
}
void BM_Sgp4StepGeostationary(benchmark::State& bench) {
  sgp4_step(bench, kGeostationary);
}
void BM_Sgp4StepTwelveHours(benchmark::State& bench) {
  sgp4_step(bench, kTwelveHours);
}

BENCHMARK(BM_Sgp4StepNearEarth);
BENCHMARK(BM_Sgp4StepGeostationary);
BENCHMARK(BM_Sgp4StepTwelveHours);

}  // namespace
