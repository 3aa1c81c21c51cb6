// A host for tests: types the given lines (each ended by Enter) or keys, keeps a copy of
// the screen as it stood when each line began, and runs on a fixed clock.
#pragma once

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/screen.h"

namespace test_support {

class ScriptedHost : public platform::Host {
 public:
  explicit ScriptedHost(const std::vector<std::string>& lines = {}) {
    for (const std::string& line : lines) {
      for (char c : line) keys_.push_back(platform::char_key(c));
      keys_.push_back(platform::kKeyEnter);
    }
  }

  static ScriptedHost typing(std::initializer_list<platform::Key> keys) {
    ScriptedHost host;
    host.keys_.assign(keys.begin(), keys.end());
    return host;
  }
  static ScriptedHost typing(const std::vector<platform::Key>& keys) {
    ScriptedHost host;
    host.keys_.assign(keys.begin(), keys.end());
    return host;
  }

  // The screen at the start of every typed line, i.e. each prompt as the user saw it.
  const std::vector<platform::Screen>& prompts() const { return prompts_; }
  bool script_done() const { return keys_.empty(); }

  std::optional<platform::Key> poll_key(const platform::Screen& screen) override {
    if (keys_.empty()) return std::nullopt;
    return next_key(screen);
  }
  platform::Key read_key(const platform::Screen& screen) override {
    if (keys_.empty()) throw platform::HostStop{1};  // the code under test waited too long
    return next_key(screen);
  }
  bool wait_for_key(const platform::Screen&, double) override { return !keys_.empty(); }
  platform::ClockReading clock() override { return {40000, 12 * 360000}; }
  std::uint8_t read_lock_byte() override { return lock_byte_; }
  void write_lock_byte(std::uint8_t value) override { lock_byte_ = value; }

 private:
  platform::Key next_key(const platform::Screen& screen) {
    if (at_line_start_) prompts_.push_back(screen);
    const platform::Key key = keys_.front();
    keys_.pop_front();
    at_line_start_ = key == platform::kKeyEnter;
    return key;
  }

  std::deque<platform::Key> keys_;
  std::vector<platform::Screen> prompts_;
  bool at_line_start_ = true;
  std::uint8_t lock_byte_ = 0;
};

}  // namespace test_support
