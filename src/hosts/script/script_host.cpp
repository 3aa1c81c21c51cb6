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

// A hold this long never opens: it lies beyond every clock the calendar allows and every
// cycle count a run reaches, and two of them still add up without overflow.
constexpr std::int64_t kNeverMs = std::int64_t{1} << 60;
constexpr std::int64_t kNeverCycles = std::int64_t{1} << 60;

// Gates add up, but no further than "never", so no script can overflow them.
std::int64_t add_to_hold(std::int64_t hold, std::int64_t more, std::int64_t never) {
  return std::min(never, hold + std::clamp<std::int64_t>(more, 0, never));
}

// Centiseconds since day 0 at the first moment after the calendar's last day.
std::int64_t calendar_end_cs() {
  const std::int64_t after_last_day =
      std::int64_t{platform::serial_from_date(platform::kLastYear, 12, 31)} + 1;
  return after_last_day * platform::kCentisecondsPerDay;
}

}  // namespace

std::optional<ScriptEvent> ScriptEvents::next() {
  if (next_ == events_.size()) return std::nullopt;
  return std::move(events_[next_++]);
}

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
      source_(source != nullptr ? source : owned_source_.get()),
      on_snapshot_(std::move(on_snapshot)),
      start_cs_(std::int64_t{start.day_serial} * platform::kCentisecondsPerDay +
                start.centiseconds),
      last_ms_(std::max<std::int64_t>(
          0, (calendar_end_cs() - start_cs_) * platform::kMillisecondsPerCentisecond - 1)) {
  // A script that begins with {locks} sets the byte the program finds at start-up.
  advance(nullptr);
}

void ScriptHost::tracking_cycle_done(const platform::Screen&, platform::CyclePace) {
  ++cycles_;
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
    const std::optional<std::int64_t> arrival = arrival_ms();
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
    const std::optional<std::int64_t> arrival = script_used_up() ? std::nullopt : arrival_ms();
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
  // Behind a wait that ends past the calendar nothing more can happen: read no further,
  // so that an endless run of waits is not read for ever.
  while (taken_at_ms_ + hold_ms_ <= last_ms_) {
    const ScriptEvent* next = peek();
    if (next == nullptr) return;
    const ScriptEvent& event = *next;
    switch (event.kind) {
      case EventKind::wait:
        hold_ms_ = add_to_hold(hold_ms_, event.wait_ms, kNeverMs);
        pop();
        continue;
      case EventKind::cycles:
        hold_cycles_ = add_to_hold(hold_cycles_, event.cycles, kNeverCycles);
        pop();
        continue;
      case EventKind::key: {
        const bool held = hold_ms_ > 0 || hold_cycles_ > 0;
        if (held ? !gate_open() : buffer_.full()) return;
        buffer_.push(event.key);
        hold_ms_ = 0;
        hold_cycles_ = 0;
        pop();
        continue;
      }
      case EventKind::locks:
        if (!gate_open()) return;
        lock_ = event.locks;
        pop();
        continue;
      case EventKind::snap:
        if (!gate_open() || screen == nullptr) return;
        snapshots_.push_back(SnapshotText{event.name, snapshot_text(*screen)});
        if (on_snapshot_) on_snapshot_(event.name, *screen);
        pop();
        continue;
      case EventKind::stop:
        return;  // the keyboard call that finds it ends the run
    }
  }
}

void ScriptHost::begin_keyboard_call(const platform::Screen& screen) {
  if (stopped_) throw platform::HostStop{0};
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

const ScriptEvent* ScriptHost::peek() {
  if (!next_event_ && !source_ended_) {
    next_event_ = source_->next();
    source_ended_ = !next_event_;
  }
  return next_event_ ? &*next_event_ : nullptr;
}

void ScriptHost::pop() {
  next_event_.reset();
}

platform::Key ScriptHost::take_key() {
  assert(!buffer_.empty());
  const platform::Key key = *buffer_.pop();
  taken_at_ms_ = elapsed_ms_;
  taken_at_cycle_ = cycles_;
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

bool ScriptHost::gate_open() const {
  return buffer_.empty() && elapsed_ms_ - taken_at_ms_ >= hold_ms_ &&
         cycles_ - taken_at_cycle_ >= hold_cycles_;
}

bool ScriptHost::at_stop() {
  const ScriptEvent* next = peek();
  return next != nullptr && next->kind == EventKind::stop && gate_open();
}

bool ScriptHost::script_used_up() {
  return peek() == nullptr && gate_open();
}

std::optional<std::int64_t> ScriptHost::arrival_ms() const {
  if (!buffer_.empty()) return elapsed_ms_;
  if (cycles_ - taken_at_cycle_ < hold_cycles_) return std::nullopt;
  return taken_at_ms_ + hold_ms_;
}

}  // namespace script
