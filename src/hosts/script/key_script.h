// The key script of the headless runner: what the simulated user types, and when.
// Every character is one key and a line end is Enter; brace tokens name the other keys,
// hold the typing back ({wait S}, {cycles N}) or act on the run ({snap}, {locks}, {stop}).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/key.h"

namespace script {

enum class EventKind {
  key,     // one key press
  wait,    // the keys after it come `wait_ms` later
  cycles,  // the keys after it come `cycles` tracking cycles later
  snap,    // write the screen as `name`.txt and `name`.png
  locks,   // set the keyboard lock byte to `locks`
  stop,    // end the run
};

struct ScriptEvent {
  EventKind kind = EventKind::key;
  platform::Key key{};
  std::int64_t wait_ms = 0;
  std::int64_t cycles = 0;
  std::string name;
  std::uint8_t locks = 0;

  friend bool operator==(const ScriptEvent&, const ScriptEvent&) = default;
};

inline ScriptEvent key_event(platform::Key key) {
  ScriptEvent e;
  e.key = key;
  return e;
}
inline ScriptEvent wait_event(std::int64_t wait_ms) {
  ScriptEvent e;
  e.kind = EventKind::wait;
  e.wait_ms = wait_ms;
  return e;
}
inline ScriptEvent cycles_event(std::int64_t cycles) {
  ScriptEvent e;
  e.kind = EventKind::cycles;
  e.cycles = cycles;
  return e;
}
inline ScriptEvent snap_event(std::string name) {
  ScriptEvent e;
  e.kind = EventKind::snap;
  e.name = std::move(name);
  return e;
}
inline ScriptEvent locks_event(std::uint8_t locks) {
  ScriptEvent e;
  e.kind = EventKind::locks;
  e.locks = locks;
  return e;
}
inline ScriptEvent stop_event() {
  ScriptEvent e;
  e.kind = EventKind::stop;
  return e;
}

// The largest {wait S} and {cycles N}: far beyond any run, and small enough that gates
// add up without overflow.
constexpr std::int64_t kMaxWaitSeconds = 1'000'000'000;  // about 31 years
constexpr std::int64_t kMaxGateCycles = 1'000'000'000;
// The longest brace token, braces not counted; a snapshot's name must fit a file name.
constexpr std::size_t kMaxTokenChars = 200;

// A script that cannot be read; the message names the line and column, or says why the
// script could not be read at all.
class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a script in pieces as they come, in one pass: feed() each piece, then finish().
// It keeps only the token it is in, so a script may be endless; a bad byte or token is
// refused as soon as it is read.
class KeyScriptParser {
 public:
  // Appends the events that the piece completes. Throws KeyScriptError.
  void feed(std::string_view piece, std::vector<ScriptEvent>& events);
  // The script ends here. Throws KeyScriptError when a token is left open.
  void finish() const;

 private:
  struct Position {
    std::int64_t line = 1;
    std::int64_t column = 1;
  };

  void take(char c, std::vector<ScriptEvent>& events);
  void take_in_token(char c, std::vector<ScriptEvent>& events);
  [[noreturn]] static void fail(Position at, const std::string& what);
  static ScriptEvent token_event(std::string_view token, Position at);

  Position at_;
  bool after_cr_ = false;  // a LF right after a CR is the same Enter
  bool in_token_ = false;
  Position token_at_;
  std::string token_;
};

// The whole script at once. Throws KeyScriptError for an unknown or malformed token or a
// character no key types.
std::vector<ScriptEvent> parse_key_script(std::string_view text);

}  // namespace script
