// A key script typed into the window at real speed, read exactly as the headless runner
// reads it: keys go into the type-ahead buffer in order until it is full; {wait S} holds the
// rest back until S seconds after the program took the key before it (or after the start),
// {cycles N} until N tracking cycles after; {snap}, {locks} and {stop} act once the program
// has taken every key before them. Keys typed by hand share the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/script/key_script.h"
#include "hosts/sdl/frame_timing.h"

namespace sdl {

class KeyFeeder {
 public:
  KeyFeeder(std::vector<script::ScriptEvent> script, TimePoint start);

  // The events that act at `now` with `keys_waiting` keys in the buffer, in order: keys to
  // type, {snap}, {locks} and {stop}.
  std::vector<script::ScriptEvent> due(TimePoint now, std::size_t keys_waiting);
  void key_taken(TimePoint now);
  void cycle_done() { ++cycles_; }
  // When time alone lets the rest of the script go on; none when it waits for the program
  // (keys in the buffer, a {cycles N} gate) or is used up.
  std::optional<TimePoint> next_arrival(std::size_t keys_waiting) const;
  bool used_up() const { return next_ == script_.size(); }

 private:
  bool gate_open(TimePoint now, std::size_t keys_waiting) const;

  std::vector<script::ScriptEvent> script_;
  std::size_t next_ = 0;
  std::chrono::milliseconds hold_{0};
  std::int64_t hold_cycles_ = 0;
  TimePoint taken_at_;
  std::int64_t taken_at_cycle_ = 0;
  std::int64_t cycles_ = 0;
};

}  // namespace sdl
