#include "platform/console.h"

#include <array>

#include "platform/basic_date.h"

namespace platform {

void Console::text_mode() {
  screen_.set_mode(VideoMode::text80x25);
  screen_.clear();
}

// The emulated text screen never shows a function-key legend, so all 25 rows are
// always free; the operation is kept so the help pages read as the program's flow does.
void Console::hide_key_legend() {}

void Console::clear() {
  screen_.clear();
}

void Console::set_colour(std::uint8_t colour) {
  screen_.set_text_colour(colour);
}

void Console::locate(int row, int col) {
  screen_.locate(row, col);
}

// Out of line: the dialogue and the help pages print lines from many places, and the page's
// link-time optimiser would otherwise copy it into each of them.
[[gnu::noinline]] void Console::print_line(std::string_view text) {
  screen_.write(text);
  screen_.new_line();
}

void Console::print(std::string_view text) {
  screen_.write(text);
}

void Console::print_number(float value) {
  if (const std::optional<ShortText> plain = plain_free_format(value)) {
    screen_.write(plain->view());
  } else {
    screen_.write(free_format(value));
  }
}

void Console::next_zone() {
  const int cols = screen_.info().text_cols;
  const int col = screen_.cursor_col();
  const int next = ((col - 1) / kPrintZoneWidth + 1) * kPrintZoneWidth + 1;
  if (next > cols) {
    screen_.new_line();
    return;
  }
  // Blanks, as BASIC advances by printing them.
  while (screen_.cursor_col() < next) screen_.put_char(' ');
}

std::string Console::read_line() {
  std::string line;
  screen_.set_cursor_visible(true);
  for (;;) {
    const Key key = host_.read_key(screen_);
    if (is_extended(key)) continue;  // cursor keys do not edit the line
    if (key.ascii == kAsciiEnter) break;
    if (key.ascii == kAsciiBackspace) {
      if (!line.empty()) {
        line.pop_back();
        screen_.erase_back();
      }
    } else if (key.ascii == kAsciiEscape) {
      // Escape cancels what was typed, as on the PC.
      while (!line.empty()) {
        line.pop_back();
        screen_.erase_back();
      }
    } else if (key.ascii >= 32 && key.ascii < 127 && line.size() < kMaxInputLine) {
      line.push_back(static_cast<char>(key.ascii));
      screen_.put_char(static_cast<char>(key.ascii));
    }
  }
  screen_.set_cursor_visible(false);
  return line;
}

std::vector<FieldValue> Console::input_fields(std::string_view prompt,
                                              std::span<const FieldKind> kinds, InputStyle style) {
  for (;;) {
    screen_.write(prompt);
    if (style.question_mark) screen_.write("? ");
    const std::string line = read_line();
    ParsedFields parsed = parse_fields(line, kinds);
    if (parsed.error == FieldError::none) {
      if (!style.keep_cursor) screen_.new_line();
      return std::move(parsed.values);
    }
    screen_.new_line();
    if (parsed.error == FieldError::overflow) print_line("Overflow");
    print_line("Redo from start");
  }
}

float Console::input_number(std::string_view prompt, InputStyle style) {
  constexpr std::array kinds{FieldKind::number};
  return input_fields(prompt, kinds, style).front().number;
}

std::string Console::input_text(std::string_view prompt, InputStyle style) {
  constexpr std::array kinds{FieldKind::text};
  return std::move(input_fields(prompt, kinds, style).front().text);
}

std::string Console::poll_key() {
  const std::optional<Key> key = host_.poll_key(screen_);
  return key ? key_text(*key) : std::string{};
}

bool Console::wait_key_or_timeout(double seconds) {
  return host_.wait_for_key(screen_, seconds);
}

float Console::seconds_since_midnight() {
  return platform::seconds_since_midnight(host_.clock());
}

std::string Console::time_text() {
  return platform::time_text(host_.clock());
}

double Console::now_serial() {
  return platform::now_serial(host_.clock());
}

}  // namespace platform
