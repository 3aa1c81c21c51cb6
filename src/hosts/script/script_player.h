// A key script played on any clock: the order and the gates that every host keeps, so that a
// script does the same at the same points of the program in the headless runner, the page's
// scripted mode (virtual time) and the window (real time).
//
// Keys go into the type-ahead buffer in order, ahead of the program, until it is full.
// {wait S} and {cycles N} hold the rest back: what follows comes S seconds, or N tracking
// cycles, after the program took the key before them (or after the start). {snap}, {locks}
// and {stop} act once the program has taken every key before them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hosts/script/key_script.h"
#include "platform/type_ahead_buffer.h"

namespace script {

// Where a script comes from: all of it at once, or read on as the run needs it.
class ScriptSource {
 public:
  virtual ~ScriptSource() = default;
  // The next event; nothing when none is there now. May throw KeyScriptError.
  virtual std::optional<ScriptEvent> next() = 0;
  // After next() gave nothing: whether more may still come (a source that does not wait for
  // its input, whose writer has not written the rest yet), or the script has ended.
  virtual bool more_may_come() const { return false; }
};

// A script parsed beforehand.
class ScriptEvents final : public ScriptSource {
 public:
  explicit ScriptEvents(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
  std::optional<ScriptEvent> next() override;

 private:
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
};

// Events played before another source's: answers a host types for the user, ahead of a
// key script (a host holds keys typed by hand back until the prefix is done).
class ScriptAfterPrefix final : public ScriptSource {
 public:
  // `rest` must outlive this.
  ScriptAfterPrefix(std::vector<ScriptEvent> prefix, ScriptSource& rest)
      : prefix_(std::move(prefix)), rest_(rest) {}
  std::optional<ScriptEvent> next() override;
  bool more_may_come() const override { return rest_.more_may_come(); }
  // Every event of the prefix has been handed on.
  bool prefix_done() const { return prefix_done_; }

 private:
  ScriptEvents prefix_;
  bool prefix_done_ = false;
  ScriptSource& rest_;
};

// What a script does besides typing keys and stopping.
class ScriptActions {
 public:
  virtual ~ScriptActions() = default;
  virtual void set_locks(std::uint8_t locks) = 0;
  virtual void snap(const std::string& name) = 0;
};

class ScriptPlayer {
 public:
  // The script from `source`, which must outlive the player. Nothing that comes after a
  // hold ending past `horizon_ms` is read: a run cannot get there.
  ScriptPlayer(ScriptSource& source, std::int64_t horizon_ms);

  // Reads the first event now, so that a script bad from its first byte throws before the
  // run begins.
  void look_ahead() { peek(); }

  // Moves the script on as far as it can go at `now_ms`: keys into `buffer`, the other
  // actions through `actions` (a snapshot only where `can_snap`), in order. It stops before
  // a {stop}, which at_stop() then tells.
  void advance(std::int64_t now_ms, platform::TypeAheadBuffer& buffer, ScriptActions& actions,
               bool can_snap);
  // The program took a key from the buffer at `now_ms`: the next hold counts from here.
  void key_taken(std::int64_t now_ms);
  void cycles_done(std::int64_t count) { cycles_ += count; }
  std::int64_t cycles() const { return cycles_; }

  // {stop} is next, and nothing holds it back.
  bool at_stop(std::int64_t now_ms, bool buffer_empty);
  // The script has ended, and nothing before its end is held back.
  bool used_up(std::int64_t now_ms, bool buffer_empty);
  // When time alone lets the script go on: now with keys in the buffer, else at the end of
  // its hold; nothing while a {cycles N} gate holds it.
  std::optional<std::int64_t> arrival_ms(std::int64_t now_ms, bool buffer_empty) const;
  // A {cycles N} hold keeps the rest of the script back at every count up to `count`
  // cycles, whatever the time: no key, snapshot, lock change or stop comes before then.
  bool held_through_cycle(std::int64_t count) const {
    return count - taken_at_cycle_ < hold_cycles_;
  }
  // The source has nothing now but more may come (the hosts then look again soon).
  bool awaiting_input() const { return awaiting_input_; }

 private:
  bool gate_open(std::int64_t now_ms, bool buffer_empty) const;
  // The script's next event, read from the source when needed; null when none is there.
  const ScriptEvent* peek();
  void pop() { next_event_.reset(); }

  ScriptSource& source_;
  std::int64_t horizon_ms_;
  std::optional<ScriptEvent> next_event_;
  bool source_ended_ = false;
  bool awaiting_input_ = false;
  std::int64_t cycles_ = 0;

  // What holds the rest of the script back, counted from the program's last key taken.
  std::int64_t hold_ms_ = 0;
  std::int64_t hold_cycles_ = 0;
  std::int64_t taken_at_ms_ = 0;
  std::int64_t taken_at_cycle_ = 0;
};

}  // namespace script
