// The catch-up to the present, side by side with the orbit model alone over the same cycles:
// a launch from the default site into the default orbit a year before the clock, every
// question answered with Enter but the launch date. The full run ends at the first key poll
// after the catch-up. The long case sets the catch-up target of that same state directly.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "control/tracking_loop.h"
#include "hosts/headless/headless_run.h"
#include "hosts/headless/options.h"
#include "hosts/pacing/frame_pacing.h"
#include "hosts/script/civil_time.h"
#include "mission/mission_state.h"
#include "orbit/ascent.h"
#include "orbit/ground_track.h"
#include "orbit/split_met.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace {

constexpr std::string_view kNow = "2026-12-20T00:08:00";
// Menu, heading, period or altitude, altitude, inclination, MET or launch time; the launch
// date a year back; launch time, display type.
constexpr std::string_view kToStartPrompt =
    "\n\n\n\n\n\n"
    "12/20/2025\n"
    "\n\n";
// Then the start of the track, and the first poll after the catch-up ends the run.
constexpr std::string_view kStartAndEnd = "\n{cycles 1}";
constexpr std::int64_t kCatchUpCycles = 525600;  // 365 days of minutes
// 4 October 1957, 19:28, to 20 December 2026, 12:00, less the 8 minutes of the take-off.
constexpr std::int64_t kLongCatchUpCycles = 36'401'304;

headless::Options bench_options() {
  headless::Options options;
  options.now = script::parse_civil_time(kNow);
  return options;
}

// The mission state as the dialogue leaves it at the start prompt, the catch-up pending.
mission::MissionState state_at_start_prompt() {
  return headless::run_headless(bench_options(), kToStartPrompt).state;
}

void BM_CatchUpOneYear(benchmark::State& bench) {
  const headless::Options options = bench_options();
  const std::string script = std::string(kToStartPrompt) + std::string(kStartAndEnd);
  std::int64_t cycles = 0;
  for (auto _ : bench) {
    const headless::HeadlessRun run = headless::run_headless(options, script);
    if (run.cycles != kCatchUpCycles ||
        run.state.catch_up_target_min != static_cast<float>(kCatchUpCycles)) {
      bench.SkipWithError("the script no longer makes a one-year catch-up");
      return;
    }
    cycles += run.cycles;
    benchmark::DoNotOptimize(run.final_text.data());
  }
  bench.counters["cycles/s"] =
      benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CatchUpOneYear)->Unit(benchmark::kMillisecond)->Iterations(5);

// The orbit work of the same cycles, launch ascent included, with nothing drawn.
void BM_CatchUpOneYearModelOnly(benchmark::State& bench) {
  const mission::MissionState start = state_at_start_prompt();
  for (auto _ : bench) {
    mission::MissionState state = start;
    for (std::int64_t cycle = 0; cycle < kCatchUpCycles; ++cycle) {
      orbit::split_met(state);
      orbit::update_ascent(state);
      orbit::propagate_step(state);
      state.met_total_min = state.met_total_min + 1;
    }
    benchmark::DoNotOptimize(state.orbit_number);
  }
  bench.counters["cycles/s"] = benchmark::Counter(
      static_cast<double>(bench.iterations() * kCatchUpCycles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CatchUpOneYearModelOnly)->Unit(benchmark::kMillisecond);

// What a host sees of a catch-up: nothing until it ends (the headless host), a frame at the
// end of every cycle, or a frame once per 1/60 s, the clock read as the window reads it.
enum class CatchUpView { none, every_cycle, window_frames };

pacing::TimePoint bench_now() {
  return pacing::TimePoint{std::chrono::duration_cast<pacing::HostClock::duration>(
      std::chrono::steady_clock::now().time_since_epoch())};
}

// Runs the tracking loop unpaced and ends it after a given number of cycles, or at the
// first key poll (the catch-up has ended by then).
class CatchUpOnlyHost final : public platform::Host {
 public:
  CatchUpOnlyHost(std::int64_t cycles, CatchUpView view) : limit_(cycles), view_(view) {}

  std::optional<platform::Key> poll_key(const platform::Screen&) override { throw stop(); }
  platform::Key read_key(const platform::Screen&) override { throw stop(); }
  bool wait_for_key(const platform::Screen&, double) override { throw stop(); }
  platform::ClockReading clock() override { return {}; }
  std::uint8_t read_lock_byte() override { return 0; }
  void write_lock_byte(std::uint8_t) override {}
  void catch_up_started(double) override { frames_.start_catch_up(bench_now(), limit_); }
  platform::CatchUpSight catch_up_sight() override {
    if (view_ == CatchUpView::none) return platform::CatchUpSight::none;
    if (view_ == CatchUpView::every_cycle) return platform::CatchUpSight::shown;
    const bool shown = frames_.catch_up_due(bench_now(), limit_ - cycles_);
    return shown ? platform::CatchUpSight::shown : platform::CatchUpSight::unshown;
  }
  int catch_up_unshown_run() override {
    return view_ == CatchUpView::window_frames ? pacing::kCatchUpCyclesPerClockRead : 1;
  }
  void catch_up_cycles_done(const platform::Screen&, int count) override {
    cycles_ += count;
    if (cycles_ >= limit_) throw stop();
  }
  void tracking_cycle_done(const platform::Screen& screen, platform::CyclePace) override {
    // A shown frame is looked at: its glyphs are drawn, as presenting it would.
    if (view_ != CatchUpView::none && screen.generation() != seen_generation_) {
      benchmark::DoNotOptimize(screen.pixels().data());
      seen_generation_ = screen.generation();
    }
    if (++cycles_ >= limit_) throw stop();
  }

  std::int64_t cycles() const { return cycles_; }

 private:
  static platform::HostStop stop() { return platform::HostStop{0}; }

  std::int64_t limit_;
  CatchUpView view_;
  std::int64_t cycles_ = 0;
  std::uint64_t seen_generation_ = 0;
  pacing::FrameGrid frames_;
};

// Runs the catch-up of `start` to its target through a host with the given view.
bool run_catch_up(const mission::MissionState& start, std::int64_t cycles, CatchUpView view) {
  mission::MissionState state = start;
  CatchUpOnlyHost host(cycles, view);
  platform::Screen screen;
  platform::Console console(screen, host);
  try {
    control::run_track(state, console);
  } catch (const platform::HostStop&) {
  }
  benchmark::DoNotOptimize(screen.generation());
  return host.cycles() >= cycles;
}

// Times the catch-up of `start` over `cycles` through a host with the given view.
void time_catch_ups(benchmark::State& bench, const mission::MissionState& start,
                    std::int64_t cycles, CatchUpView view) {
  for (auto _ : bench) {
    if (!run_catch_up(start, cycles, view)) {
      bench.SkipWithError("the catch-up ended early");
      return;
    }
  }
  bench.counters["cycles/s"] = benchmark::Counter(static_cast<double>(bench.iterations() * cycles),
                                                  benchmark::Counter::kIsRate);
}

// The drawing path of the same year: a frame after every cycle, or as the window shows them.
void BM_CatchUpOneYearDrawn(benchmark::State& bench, CatchUpView view) {
  time_catch_ups(bench, state_at_start_prompt(), kCatchUpCycles, view);
}
BENCHMARK_CAPTURE(BM_CatchUpOneYearDrawn, every_frame, CatchUpView::every_cycle)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CatchUpOneYearDrawn, window_frames, CatchUpView::window_frames)
    ->Unit(benchmark::kMillisecond);

// A catch-up from a 1957 launch: the same start, the target set to 36 million minutes; as
// the headless host runs it, and as the window does.
void BM_CatchUpSince1957(benchmark::State& bench, CatchUpView view) {
  mission::MissionState start = state_at_start_prompt();
  start.catch_up_target_min = static_cast<float>(kLongCatchUpCycles);
  time_catch_ups(bench, start, kLongCatchUpCycles, view);
}
BENCHMARK_CAPTURE(BM_CatchUpSince1957, headless, CatchUpView::none)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CatchUpSince1957, window_frames, CatchUpView::window_frames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
