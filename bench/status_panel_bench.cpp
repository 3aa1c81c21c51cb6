// The status panel per tracking cycle: the whole update, the catch-up update (three rows)
// and the full redraw made after each map section.
#include <benchmark/benchmark.h>

#include <optional>

#include "display/status_panel.h"
#include "mission/mission_state.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "support/scripted_host.h"

namespace {

// A VGA display a day into a 160 NM orbit.
mission::MissionState tracking_state() {
  mission::MissionState s;
  s.display_type = "V";
  s.panel_col = 73;
  s.bottom_row = 29;
  s.inclination_deg = 28.45f;
  s.met_day = 1;
  s.met_hour = 3;
  s.met_minute = 25;
  s.orbit_number = 17;
  s.period_min = 90.3675f;
  s.altitude_km = 296.32f;
  s.ascent_steps = 90;
  s.step_count = 1645;
  s.velocity_kmh = 26098;
  s.sub_lat_deg = 12.3f;
  s.sub_lon_deg = -80.6f;
  s.altitude_change_km = -100;
  s.launch_date_serial = 33304;
  s.launch_time_text = "14:37:05";
  return s;
}

void run_panel(benchmark::State& bench, bool catching_up, bool full_redraw) {
  test_support::ScriptedHost host;  // no keys
  platform::Screen screen;
  screen.set_mode(platform::VideoMode::vga640x480);
  platform::Console console(screen, host);
  mission::MissionState state = tracking_state();
  state.catching_up = catching_up;
  for (auto _ : bench) {
    // The minute changes every cycle, as in the tracking loop.
    state.met_minute = state.met_minute >= 59 ? 0 : state.met_minute + 1;
    if (full_redraw) {
      display::redraw_full_panel(state, console);
    } else {
      display::update_panel(state, console);
    }
  }
  benchmark::DoNotOptimize(screen.cell(9, 73));
}

void BM_PanelUpdate(benchmark::State& bench) {
  run_panel(bench, false, false);
}
void BM_PanelUpdateCatchingUp(benchmark::State& bench) {
  run_panel(bench, true, false);
}
void BM_PanelFullRedraw(benchmark::State& bench) {
  run_panel(bench, false, true);
}

BENCHMARK(BM_PanelUpdate);
BENCHMARK(BM_PanelUpdateCatchingUp);
BENCHMARK(BM_PanelFullRedraw);

}  // namespace
