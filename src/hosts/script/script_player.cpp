// The key script's order and gates.
#include "hosts/script/script_player.h"

#include <algorithm>
#include <utility>

namespace script {
namespace {

// A hold this long never opens: it lies beyond every clock a run reaches and every cycle
// count, and two of them still add up without overflow.
constexpr std::int64_t kNever = std::int64_t{1} << 60;

// Holds add up, but no further than "never", so no script can overflow them.
std::int64_t add_to_hold(std::int64_t hold, std::int64_t more) {
  return std::min(kNever, hold + std::clamp<std::int64_t>(more, 0, kNever));
}

}  // namespace

std::optional<ScriptEvent> ScriptEvents::next() {
  if (next_ == events_.size()) return std::nullopt;
  return std::move(events_[next_++]);
}

std::optional<ScriptEvent> ScriptAfterPrefix::next() {
  if (!prefix_done_) {
    if (std::optional<ScriptEvent> event = prefix_.next()) return event;
    prefix_done_ = true;
  }
  return rest_.next();
}

ScriptPlayer::ScriptPlayer(ScriptSource& source, std::int64_t horizon_ms)
    : source_(source), horizon_ms_(horizon_ms) {}

void ScriptPlayer::advance(std::int64_t now_ms, platform::TypeAheadBuffer& buffer,
                           ScriptActions& actions, bool can_snap) {
  // Behind a hold that ends past the horizon nothing more can happen: read no further, so
  // that an endless run of waits is not read for ever.
  while (taken_at_ms_ + hold_ms_ <= horizon_ms_) {
    const ScriptEvent* next = peek();
    if (next == nullptr) return;
    const ScriptEvent& event = *next;
    switch (event.kind) {
      case EventKind::wait:
        hold_ms_ = add_to_hold(hold_ms_, event.wait_ms);
        pop();
        continue;
      case EventKind::cycles:
        hold_cycles_ = add_to_hold(hold_cycles_, event.cycles);
        pop();
        continue;
      case EventKind::key: {
        const bool held = hold_ms_ > 0 || hold_cycles_ > 0;
        if (held ? !gate_open(now_ms, buffer.empty()) : buffer.full()) return;
        buffer.push(event.key);
        hold_ms_ = 0;
        hold_cycles_ = 0;
        pop();
        continue;
      }
      case EventKind::locks:
        if (!gate_open(now_ms, buffer.empty())) return;
        actions.set_locks(event.locks);
        pop();
        continue;
      case EventKind::snap:
        if (!gate_open(now_ms, buffer.empty()) || !can_snap) return;
        actions.snap(event.name);
        pop();
        continue;
      case EventKind::stop:
        return;  // the keyboard call that finds it ends the run
    }
  }
}

void ScriptPlayer::key_taken(std::int64_t now_ms) {
  taken_at_ms_ = now_ms;
  taken_at_cycle_ = cycles_;
}

bool ScriptPlayer::at_stop(std::int64_t now_ms, bool buffer_empty) {
  const ScriptEvent* next = peek();
  return next != nullptr && next->kind == EventKind::stop && gate_open(now_ms, buffer_empty);
}

bool ScriptPlayer::used_up(std::int64_t now_ms, bool buffer_empty) {
  return peek() == nullptr && source_ended_ && gate_open(now_ms, buffer_empty);
}

std::optional<std::int64_t> ScriptPlayer::arrival_ms(std::int64_t now_ms, bool buffer_empty) const {
  if (!buffer_empty) return now_ms;
  if (cycles_ - taken_at_cycle_ < hold_cycles_) return std::nullopt;
  return taken_at_ms_ + hold_ms_;
}

bool ScriptPlayer::gate_open(std::int64_t now_ms, bool buffer_empty) const {
  return buffer_empty && now_ms - taken_at_ms_ >= hold_ms_ &&
         cycles_ - taken_at_cycle_ >= hold_cycles_;
}

const ScriptEvent* ScriptPlayer::peek() {
  if (!next_event_ && !source_ended_) {
    next_event_ = source_.next();
    awaiting_input_ = !next_event_ && source_.more_may_come();
    source_ended_ = !next_event_ && !awaiting_input_;
  }
  return next_event_ ? &*next_event_ : nullptr;
}

}  // namespace script
