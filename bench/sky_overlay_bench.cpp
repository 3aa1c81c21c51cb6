// The footprint and the night over a VGA map, as Quick mode shows them in every cycle: the
// overlay's update for a minute on (the shade computed afresh every third minute or so),
// the night computed afresh every time, and the window's frame composed with all of it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "display/sky_overlay.h"
#include "display/tracking_display.h"
#include "hosts/script/script_host.h"
#include "mission/mission_state.h"
#include "platform/console.h"
#include "platform/render.h"
#include "platform/screen.h"
#include "sky/element_set.h"
#include "sky/real_object.h"
#include "support/typical_state.h"

namespace {

constexpr platform::ClockReading kBenchClock{46376, 0};
constexpr double kOctober2024UtcS = 3'937'000'000;

struct Shown {
  platform::Screen screen;
  script::ScriptHost host{{}, kBenchClock};
  platform::Console console{screen, host};
  mission::MissionState state = test_support::typical_tracking("V");

  Shown() {
    display::open_tracking_display(state, console);
    state.footprint_on = state.night_on = true;
    state.met_zero_utc_s = kOctober2024UtcS;
    display::update_sky_overlay(state, screen);
  }
};

void BM_SkyOverlayEveryMinute(benchmark::State& bench) {
  Shown shown;
  for (auto _ : bench) {
    shown.state.met_total_min += 1;
    display::update_sky_overlay(shown.state, shown.screen);
    benchmark::DoNotOptimize(shown.screen.generation());
  }
}
BENCHMARK(BM_SkyOverlayEveryMinute)->Unit(benchmark::kMicrosecond);

void BM_SkyOverlayNightAfresh(benchmark::State& bench) {
  Shown shown;
  for (auto _ : bench) {
    shown.state.met_total_min += 60;  // the Sun 15 degrees on
    display::update_sky_overlay(shown.state, shown.screen);
    benchmark::DoNotOptimize(shown.screen.generation());
  }
}
BENCHMARK(BM_SkyOverlayNightAfresh)->Unit(benchmark::kMicrosecond);

// T alone: the space station's real track a revolution either side, as each cycle shows it.
constexpr char kIssSet[] =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";
constexpr double kDayAfterIssEpochUtcS = 3'431'188'800;

void BM_RealTrackEveryMinute(benchmark::State& bench) {
  Shown shown;
  shown.state.footprint_on = shown.state.night_on = false;
  shown.state.real_track_on = true;
  shown.state.met_zero_utc_s = kDayAfterIssEpochUtcS;
  const sky::RealObject object(*sky::pick_element_set(kIssSet, "").set);
  for (auto _ : bench) {
    shown.state.met_total_min += 1;
    display::update_sky_overlay(shown.state, shown.screen, &object);
    benchmark::DoNotOptimize(shown.screen.generation());
  }
}
BENCHMARK(BM_RealTrackEveryMinute)->Unit(benchmark::kMicrosecond);

void BM_ScreenRenderVgaXrgbWithOverlay(benchmark::State& bench) {
  const Shown shown;
  const platform::RenderSize size = platform::render_size(shown.screen);
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(size.width) *
                                   static_cast<std::size_t>(size.height));
  for (auto _ : bench) {
    platform::render_xrgb(shown.screen, false, frame.data(), size.width);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_ScreenRenderVgaXrgbWithOverlay)->Unit(benchmark::kMicrosecond);

}  // namespace
