// A host between the program and the headless host that keeps, for every key the program
// polls, the screen and mission state just before the key acts and at the program's next
// keyboard call, when the key has acted.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "hosts/headless/headless_run.h"
#include "hosts/script/civil_time.h"
#include "mission/mission_state.h"
#include "platform/basic_date.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace control_test {

// A Slow-mode wait the program handed to the host: the clock then, and the time to the step.
struct SlowWait {
  float clock_s = 0;
  double seconds_to_step = 0;
};

struct KeyMoment {
  platform::Key key;
  std::int64_t cycles_before = 0;  // tracking cycles completed when the key was polled
  platform::Screen before;
  mission::MissionState state_before;
  std::optional<platform::Screen> after;  // missing when the run ended first
  mission::MissionState state_after;
};

class SpyHost final : public platform::Host {
 public:
  SpyHost(platform::Host& inner, const mission::MissionState& state,
          std::vector<KeyMoment>& moments, std::vector<SlowWait>& slow_waits)
      : inner_(inner), state_(state), moments_(moments), slow_waits_(slow_waits) {}

  std::optional<platform::Key> poll_key(const platform::Screen& screen) override {
    note_after(screen);
    const std::optional<platform::Key> key = inner_.poll_key(screen);
    if (key) {
      moments_.push_back({*key, cycles_, screen, state_, std::nullopt, {}});
      pending_ = true;
    }
    return key;
  }
  platform::Key read_key(const platform::Screen& screen) override {
    note_after(screen);
    return inner_.read_key(screen);
  }
  bool wait_for_key(const platform::Screen& screen, double timeout_s) override {
    note_after(screen);
    return inner_.wait_for_key(screen, timeout_s);
  }
  platform::ClockReading clock() override { return inner_.clock(); }
  std::uint8_t read_lock_byte() override { return inner_.read_lock_byte(); }
  void write_lock_byte(std::uint8_t value) override { inner_.write_lock_byte(value); }
  void track_started() override { inner_.track_started(); }
  void tracking_cycle_done(const platform::Screen& screen, platform::CyclePace pace) override {
    ++cycles_;
    inner_.tracking_cycle_done(screen, pace);
  }
  void slow_wait(const platform::Screen& screen, double seconds_to_step) override {
    slow_waits_.push_back({platform::seconds_since_midnight(inner_.clock()), seconds_to_step});
    inner_.slow_wait(screen, seconds_to_step);
  }
  void program_ended(const platform::Screen& screen) override {
    note_after(screen);
    inner_.program_ended(screen);
  }

 private:
  void note_after(const platform::Screen& screen) {
    if (!pending_) return;
    moments_.back().after = screen;
    moments_.back().state_after = state_;
    pending_ = false;
  }

  platform::Host& inner_;
  const mission::MissionState& state_;
  std::vector<KeyMoment>& moments_;
  std::vector<SlowWait>& slow_waits_;
  std::int64_t cycles_ = 0;
  bool pending_ = false;
};

struct SpiedRun {
  headless::HeadlessRun run;
  std::vector<KeyMoment> moments;  // one per key polled in tracking, in order
  std::vector<SlowWait> slow_waits;
};

inline SpiedRun run_spied(std::string_view script, std::string_view now = "2026-12-20T03:00:00") {
  headless::Options options;
  options.now = script::parse_civil_time(now);
  SpiedRun spied;
  spied.run = headless::run_headless_with(
      options, script,
      [&spied](platform::Host& host, mission::MissionState& state, control::TrackObserver* observer,
               const sky::ElementSet* elements) {
        SpyHost spy(host, state, spied.moments, spied.slow_waits);
        return app::run_program(spy, state, observer, elements);
      });
  return spied;
}

// Pixels of the plot viewport below the first text row (the readout's row lies over the map)
// where two screens of the same mode differ.
struct PixelDiff {
  int x, y;
  std::uint8_t a, b;
};

inline std::vector<PixelDiff> map_differences(const platform::Screen& a,
                                              const platform::Screen& b) {
  std::vector<PixelDiff> diffs;
  const platform::PixelRect view = a.viewport();
  for (int y = std::max(view.y1, a.info().cell_h); y <= view.y2; ++y) {
    for (int x = view.x1; x <= view.x2; ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) diffs.push_back({x, y, a.pixel(x, y), b.pixel(x, y)});
    }
  }
  return diffs;
}

}  // namespace control_test
