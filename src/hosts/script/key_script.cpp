// Reading a key script into its events, with a line-and-column message for a bad token.
#include "hosts/script/key_script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/decimal_text.h"

namespace script {
namespace {

constexpr double kMillisecondsPerSecond = 1000.0;
constexpr double kMaxWaitSeconds = 1e9;  // far beyond any run; keeps the milliseconds exact
constexpr std::size_t kMaxLockDigits = 2;

struct NamedKey {
  std::string_view name;
  platform::Key key;
};

constexpr std::array<NamedKey, 8> kNamedKeys{{
    {"enter", platform::kKeyEnter},
    {"up", platform::kKeyUp},
    {"down", platform::kKeyDown},
    {"left", platform::kKeyLeft},
    {"right", platform::kKeyRight},
    {"bs", platform::kKeyBackspace},
    {"esc", platform::kKeyEscape},
    {"lbrace", platform::char_key('{')},
}};

// Where the reader stands in the script, for messages.
struct Position {
  int line = 1;
  int column = 1;
};

[[noreturn]] void fail(Position at, const std::string& what) {
  throw KeyScriptError("key script line " + std::to_string(at.line) + ", column " +
                       std::to_string(at.column) + ": " + what);
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Seconds as digits with an optional decimal point ("2", "0.5", ".25").
std::optional<std::int64_t> wait_milliseconds(std::string_view s) {
  int digits = 0;
  int points = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  const double seconds = platform::decimal_to_double(s);
  if (seconds > kMaxWaitSeconds) return std::nullopt;
  return std::llround(seconds * kMillisecondsPerSecond);
}

std::optional<std::int64_t> cycle_count(std::string_view s) {
  if (!all_digits(s)) return std::nullopt;
  std::int64_t n = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return n;
}

std::optional<std::uint8_t> lock_value(std::string_view s) {
  if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return std::nullopt;
  const std::string_view digits = s.substr(2);
  if (digits.size() > kMaxLockDigits) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

// Snapshot names become file names in the out folder: keep them plain and inside it.
bool is_snapshot_name(std::string_view s) {
  if (s.empty() || s.front() == '.') return false;
  for (char c : s) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
    if (!plain) return false;
  }
  return true;
}

// One brace token's text, without the braces.
ScriptEvent token_event(std::string_view token, Position at) {
  const std::string_view body = trim(token);
  const std::size_t blank = body.find_first_of(" \t");
  const std::string_view word = body.substr(0, blank);
  const std::string_view argument = blank == std::string_view::npos ? "" : trim(body.substr(blank));
  const std::string shown = "{" + std::string(token) + "}";

  for (const NamedKey& named : kNamedKeys) {
    if (word == named.name) {
      if (!argument.empty()) fail(at, shown + " takes no argument");
      return key_event(named.key);
    }
  }
  if (word == "stop") {
    if (!argument.empty()) fail(at, shown + " takes no argument");
    return stop_event();
  }
  if (word == "wait") {
    const auto ms = wait_milliseconds(argument);
    if (!ms) fail(at, shown + ": expected {wait S} with S seconds, such as {wait 2.5}");
    return wait_event(*ms);
  }
  if (word == "cycles") {
    const auto n = cycle_count(argument);
    if (!n) fail(at, shown + ": expected {cycles N} with a whole number N");
    return cycles_event(*n);
  }
  if (word == "snap") {
    if (!is_snapshot_name(argument)) {
      fail(at, shown + ": expected {snap NAME}, NAME of letters, digits, '_', '-' and '.'");
    }
    return snap_event(std::string(argument));
  }
  if (word == "locks") {
    const auto value = lock_value(argument);
    if (!value) fail(at, shown + ": expected {locks 0xNN} with two hex digits");
    return locks_event(*value);
  }
  fail(at, "unknown token " + shown);
}

}  // namespace

std::vector<ScriptEvent> parse_key_script(std::string_view text) {
  std::vector<ScriptEvent> events;
  Position at;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const Position here = at;
    if (c == '\r' || c == '\n') {
      // CR LF, a lone CR and a lone LF are each one Enter.
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      events.push_back(key_event(platform::kKeyEnter));
      ++at.line;
      at.column = 1;
      continue;
    }
    if (c == '{') {
      const std::size_t close = text.find('}', i + 1);
      const std::size_t line_end = text.find_first_of("\r\n", i + 1);
      if (close == std::string_view::npos || close > line_end) fail(here, "'{' without its '}'");
      events.push_back(token_event(text.substr(i + 1, close - i - 1), here));
      at.column += static_cast<int>(close - i + 1);
      i = close + 1;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) fail(here, "a character outside ASCII, which no key types");
    if (byte < 0x20 && c != '\t') fail(here, "a control character, which no key types");
    if (byte == 0x7F) fail(here, "a control character, which no key types");
    events.push_back(key_event(platform::char_key(c)));
    ++at.column;
    ++i;
  }
  return events;
}

}  // namespace script
