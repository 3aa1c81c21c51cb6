// The tracking display's drawing: a whole build (mode, frame, five map sections, panel)
// and one track point.
#include <benchmark/benchmark.h>

#include "display/track_plot.h"
#include "display/tracking_display.h"
#include "hosts/script/script_host.h"
#include "mission/mission_state.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "support/typical_state.h"

namespace {

constexpr platform::ClockReading kBenchClock{46376, 0};

mission::MissionState vga_mission() {
  return test_support::typical_tracking("V");
}

// A rebuild, as the C key makes it: the mode is already in force.
void BM_open_tracking_display(benchmark::State& bench) {
  platform::Screen screen;
  script::ScriptHost host({}, kBenchClock);
  platform::Console console(screen, host);
  mission::MissionState state = vga_mission();
  display::open_tracking_display(state, console);  // the first build parses the map
  for (auto _ : bench) {
    display::open_tracking_display(state, console);
    benchmark::DoNotOptimize(screen.pixel(0, 0));
  }
}
BENCHMARK(BM_open_tracking_display)->Unit(benchmark::kMicrosecond);

// A track of 4-degree steps over the whole map, with the meridian passage among them.
void BM_plot_track_point(benchmark::State& bench) {
  platform::Screen screen;
  script::ScriptHost host({}, kBenchClock);
  platform::Console console(screen, host);
  mission::MissionState state = vga_mission();
  display::open_tracking_display(state, console);
  display::anchor_dot(screen, 0, 0);
  float lon = 0;
  float lat = 0;
  for (auto _ : bench) {
    lon += 4;
    if (lon > 180) lon -= 360;
    lat = lat > 50 ? -50 : lat + 1;
    state.sub_lon_deg = lon;
    state.sub_lat_deg = lat;
    display::plot_track_point(state, screen);
  }
  benchmark::DoNotOptimize(screen.pen_x());
}
BENCHMARK(BM_plot_track_point);

}  // namespace
