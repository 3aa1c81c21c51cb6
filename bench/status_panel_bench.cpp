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
#include "support/typical_state.h"

namespace {

// The typical mission on a VGA display, the panel where its build puts it.
mission::MissionState tracking_state() {
  mission::MissionState s = test_support::typical_tracking("V");
  s.panel_col = 73;
  s.bottom_row = 29;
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
