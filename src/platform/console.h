// The console services: text output with BASIC's print rules, line input, keyboard poll,
// lock byte, clock and calendar. Every call that may let time pass goes through the host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic_format.h"
#include "platform/host.h"
#include "platform/input_fields.h"
#include "platform/screen.h"

namespace platform {

constexpr int kPrintZoneWidth = 14;
constexpr std::size_t kMaxInputLine = 255;

struct InputStyle {
  bool question_mark = true;  // "? " after the prompt
  bool keep_cursor = false;   // after Enter, stay on the row after the typed text
};

class Console {
 public:
  Console(Screen& screen, Host& host) : screen_(screen), host_(host) {}

  Screen& screen() { return screen_; }
  Host& host() { return host_; }

  // --- text screen ---
  void text_mode();  // 80x25 text, cleared
  void hide_key_legend();
  void clear();
  void set_colour(std::uint8_t colour);
  void locate(int row, int col);
  void print_line(std::string_view text = {});
  void print(std::string_view text);
  void print_number(float value);  // free format
  void next_zone();                // the comma of a PRINT statement

  // --- line input ---
  std::vector<FieldValue> input_fields(std::string_view prompt, std::span<const FieldKind> kinds,
                                       InputStyle style = {});
  float input_number(std::string_view prompt, InputStyle style = {});
  std::string input_text(std::string_view prompt, InputStyle style = {});

  // --- keyboard ---
  std::string poll_key();  // "", one character, or NUL and the code character
  bool wait_key_or_timeout(double seconds);
  std::uint8_t read_lock_byte() { return host_.read_lock_byte(); }
  void write_lock_byte(std::uint8_t value) { host_.write_lock_byte(value); }

  // --- clock and calendar ---
  float seconds_since_midnight();
  std::string time_text();
  double now_serial();

 private:
  std::string read_line();

  Screen& screen_;
  Host& host_;
};

}  // namespace platform
