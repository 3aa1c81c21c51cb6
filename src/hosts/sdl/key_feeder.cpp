// Moving a key script on in real time.
#include "hosts/sdl/key_feeder.h"

#include <utility>

#include "platform/key.h"

namespace sdl {

using script::EventKind;

KeyFeeder::KeyFeeder(std::vector<script::ScriptEvent> script, TimePoint start)
    : script_(std::move(script)), taken_at_(start) {}

// Hands out each event once: next_ stays past whatever was returned, so the caller must act on the
// whole list, in order.
std::vector<script::ScriptEvent> KeyFeeder::due(TimePoint now, std::size_t keys_waiting) {
  std::vector<script::ScriptEvent> acting;
  while (next_ < script_.size()) {
    const script::ScriptEvent& event = script_[next_];
    if (event.kind == EventKind::wait) {
      hold_ += std::chrono::milliseconds{event.wait_ms};
    } else if (event.kind == EventKind::cycles) {
      hold_cycles_ += event.cycles;
    } else if (event.kind == EventKind::key) {
      const bool held = hold_.count() > 0 || hold_cycles_ > 0;
      // A held key needs an empty buffer and its hold run out; an unheld one needs only room.
      if (held ? !gate_open(now, keys_waiting) : keys_waiting >= platform::kTypeAheadKeys) break;
      acting.push_back(event);
      // Counts the key just chosen, so a {snap} right behind it finds the gate shut until the
      // program takes that key.
      ++keys_waiting;
      // With {wait 2} A B, A uses up the hold and B follows in the same call.
      hold_ = std::chrono::milliseconds{0};
      hold_cycles_ = 0;
    } else {
      if (!gate_open(now, keys_waiting)) break;
      acting.push_back(event);
      if (event.kind == EventKind::stop) {
        // Drops whatever follows the stop and makes used_up() true.
        next_ = script_.size();
        break;
      }
    }
    ++next_;
  }
  return acting;
}

void KeyFeeder::key_taken(TimePoint now) {
  taken_at_ = now;
  taken_at_cycle_ = cycles_;
}

std::optional<TimePoint> KeyFeeder::next_arrival(std::size_t keys_waiting) const {
  if (used_up() || keys_waiting > 0 || cycles_ - taken_at_cycle_ < hold_cycles_) {
    return std::nullopt;
  }
  // Covers only holds that due() has already read, and may lie in the past.
  return taken_at_ + hold_;
}

bool KeyFeeder::gate_open(TimePoint now, std::size_t keys_waiting) const {
  return keys_waiting == 0 && now - taken_at_ >= hold_ && cycles_ - taken_at_cycle_ >= hold_cycles_;
}

}  // namespace sdl
