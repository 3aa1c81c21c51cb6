// The scripted host's keyboard, clock and lock byte.
#include "hosts/script/script_host.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/basic_date.h"
#include "platform/floor_div.h"

namespace script {
namespace {

using platform::floor_div;

// A time-out this long lies beyond every clock the calendar allows.
constexpr std::int64_t kNeverMs = std::int64_t{1} << 60;

// Twice the virtual time the keyboard calls between two tracking panels may let pass (a
// Slow-mode step waits a minute at most, its polls a hundredth more): within this of the
// calendar's end, the run may end there before the next panel.
constexpr std::int64_t kPanelLookAheadMs = std::int64_t{2} * 60 * 1000;

// Centiseconds since day 0 at the first moment after the calendar's last day.
std::int64_t calendar_end_cs() {
  const std::int64_t after_last_day =
      std::int64_t{platform::serial_from_date(platform::kLastYear, 12, 31)} + 1;
  return after_last_day * platform::kCentisecondsPerDay;
}

}  // namespace

std::string snapshot_text(const platform::Screen& screen) {
  std::string text;
  for (const std::string& row : screen.text_rows()) {
    text += row;
    text += '\n';
  }
  return text;
}

ScriptHost::ScriptHost(std::vector<ScriptEvent> script, platform::ClockReading start,
                       SnapshotSink on_snapshot)
    : ScriptHost(std::make_unique<ScriptEvents>(std::move(script)), nullptr, start,
                 std::move(on_snapshot)) {}

ScriptHost::ScriptHost(ScriptSource& source, platform::ClockReading start, SnapshotSink on_snapshot)
    : ScriptHost(nullptr, &source, start, std::move(on_snapshot)) {}

ScriptHost::ScriptHost(std::unique_ptr<ScriptSource> owned, ScriptSource* source,
                       platform::ClockReading start, SnapshotSink on_snapshot)
    : owned_source_(std::move(owned)),
      start_cs_(std::int64_t{start.day_serial} * platform::kCentisecondsPerDay +
                start.centiseconds),
      last_ms_(std::max<std::int64_t>(
          0, (calendar_end_cs() - start_cs_) * platform::kMillisecondsPerCentisecond - 1)),
      player_(source != nullptr ? *source : *owned_source_, last_ms_),
      on_snapshot_(std::move(on_snapshot)) {
  // A script that begins with {locks} sets the byte the program finds at start-up.
  advance(nullptr);
}

// The next panel comes after this cycle's end (one more cycle counted) and the next cycle's
// keyboard calls.
bool ScriptHost::may_look_before_next_panel() {
  const bool held = buffer_.empty() && player_.held_through_cycle(player_.cycles() + 1);
  return !held || last_ms_ - elapsed_ms_ < kPanelLookAheadMs;
}

void ScriptHost::tracking_cycle_done(const platform::Screen&, platform::CyclePace) {
  player_.cycles_done(1);
  now_and_then();
}

std::optional<platform::Key> ScriptHost::poll_key(const platform::Screen& screen) {
  begin_keyboard_call(screen);
  if (!buffer_.empty()) return take_key();
  if (script_used_up()) end_by_script(screen);
  move_clock_to(elapsed_ms_ + kEmptyPollMs, screen);
  return std::nullopt;
}

platform::Key ScriptHost::read_key(const platform::Screen& screen) {
  begin_keyboard_call(screen);
  keep_frame(screen);
  while (buffer_.empty()) {
    const std::optional<std::int64_t> arrival = player_.arrival_ms(elapsed_ms_, buffer_.empty());
    if (script_used_up() || !arrival) end_by_script(screen);
    move_clock_to(*arrival, screen);
    advance(&screen);
    if (at_stop()) end_by_script(screen);
  }
  return take_key();
}

bool ScriptHost::wait_for_key(const platform::Screen& screen, double timeout_s) {
  begin_keyboard_call(screen);
  keep_frame(screen);
  const double timeout_ms = timeout_s > 0 ? timeout_s * platform::kMillisecondsPerSecond : 0.0;
  const std::int64_t deadline_ms =
      elapsed_ms_ + std::llround(std::min(timeout_ms, static_cast<double>(kNeverMs)));
  while (buffer_.empty()) {
    const std::optional<std::int64_t> arrival =
        script_used_up() ? std::nullopt : player_.arrival_ms(elapsed_ms_, buffer_.empty());
    if (!arrival || *arrival > deadline_ms) {
      move_clock_to(deadline_ms, screen);
      return false;
    }
    move_clock_to(*arrival, screen);
    advance(&screen);
    if (at_stop()) end_by_script(screen);
  }
  return true;
}

platform::ClockReading ScriptHost::clock() {
  const std::int64_t now_cs = start_cs_ + elapsed_ms_ / platform::kMillisecondsPerCentisecond;
  return platform::ClockReading{
      static_cast<std::int32_t>(floor_div(now_cs, platform::kCentisecondsPerDay)),
      static_cast<std::int32_t>(now_cs - floor_div(now_cs, platform::kCentisecondsPerDay) *
                                             platform::kCentisecondsPerDay)};
}

std::uint8_t ScriptHost::read_lock_byte() {
  advance(nullptr);
  return lock_;
}

void ScriptHost::write_lock_byte(std::uint8_t value) {
  lock_ = value;
}

void ScriptHost::advance(const platform::Screen* screen) {
  snap_screen_ = screen;
  player_.advance(elapsed_ms_, buffer_, actions_, screen != nullptr);
  snap_screen_ = nullptr;
}

void ScriptHost::snap(const std::string& name) {
  snapshots_.push_back(SnapshotText{name, snapshot_text(*snap_screen_)});
  if (on_snapshot_) on_snapshot_(name, *snap_screen_);
}

void ScriptHost::begin_keyboard_call(const platform::Screen& screen) {
  if (stopped_) throw platform::HostStop{0};
  now_and_then();
  advance(&screen);
  if (at_stop()) end_by_script(screen);
}

void ScriptHost::end_by_script(const platform::Screen& screen) {
  final_screen_ = screen;
  stopped_ = true;
  ended_by_script_ = true;
  throw platform::HostStop{0};
}

void ScriptHost::end_by_calendar(const platform::Screen& screen) {
  final_screen_ = screen;
  stopped_ = true;
  ended_by_calendar_ = true;
  throw platform::HostStop{0};
}

void ScriptHost::move_clock_to(std::int64_t ms, const platform::Screen& screen) {
  if (ms > last_ms_) end_by_calendar(screen);
  elapsed_ms_ = std::max(elapsed_ms_, ms);
}

platform::Key ScriptHost::take_key() {
  assert(!buffer_.empty());
  const platform::Key key = *buffer_.pop();
  player_.key_taken(elapsed_ms_);
  return key;
}

// The program ends only after a blocking read or wait (or through HostStop), so a copy
// taken there is its last frame unless it says otherwise through program_ended; polls are
// too frequent in tracking to copy the screen at each.
void ScriptHost::keep_frame(const platform::Screen& screen) {
  if (&screen == kept_screen_ && screen.generation() == kept_generation_) return;
  final_screen_ = screen;
  kept_screen_ = &screen;
  kept_generation_ = screen.generation();
}

}  // namespace script
