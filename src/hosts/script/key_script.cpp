// Reading a key script into its events, with a line-and-column message for a bad token.
#include "hosts/script/key_script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/clock.h"
#include "platform/decimal_text.h"

namespace script {
namespace {

// Turns key script text into events, one character at a time. Outside a token, take makes each
// character a key event; inside one, take_in_token gathers text up to the closing brace, and
// token_event matches the word and checks its argument with the helpers here. The position, the
// open token and a preceding CR are kept between calls, so a token or a CR LF may be split across
// pieces. finish must follow the last piece, or a token left open goes unnoticed.
constexpr std::size_t kMaxLockDigits = 2;

struct NamedKey {
  std::string_view name;
  platform::Key key;
};

// Names are compared whole and case-sensitively. A bare '{' opens a token, so typing that
// character needs lbrace; a '}' outside a token is an ordinary key.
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

// Seconds as digits with an optional decimal point ("2", "0.5", ".25"); more digits than a
// double holds read as infinity, which no maximum lets through.
std::optional<double> wait_seconds(std::string_view s) {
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
  // At least one digit is needed, so "" and "." are refused; signs and exponents such as "1e3"
  // already failed in the loop.
  if (digits == 0 || points > 1) return std::nullopt;
  return platform::decimal_to_double(s);  // an infinity beyond the range of a double
}

// A whole number; one too large for 64 bits reads as the largest.
std::optional<std::int64_t> cycle_count(std::string_view s) {
  // Checked first because from_chars would accept a minus sign for a signed number.
  if (!all_digits(s)) return std::nullopt;
  std::int64_t n = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
  // Reading as the largest value lets the caller answer with its "at most" message instead of
  // calling the number malformed.
  if (error == std::errc::result_out_of_range) return std::numeric_limits<std::int64_t>::max();
  if (error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return n;
}

std::optional<std::uint8_t> lock_value(std::string_view s) {
  // Three characters mean at least one digit after the prefix, so "0x5" is accepted and gives 5.
  if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return std::nullopt;
  const std::string_view digits = s.substr(2);
  if (digits.size() > kMaxLockDigits) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // from_chars stops at the first character that is not a hex digit, so "0x2g" is caught only by
  // comparing the end.
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

// Snapshot names become file names in the out folder: keep them plain and inside it.
bool is_snapshot_name(std::string_view s) {
  // Refusing a leading dot rules out "." and "..", and the loop below rules out path separators.
  if (s.empty() || s.front() == '.') return false;
  for (char c : s) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

void KeyScriptParser::fail(Position at, const std::string& what) {
  throw KeyScriptError("key script line " + std::to_string(at.line) + ", column " +
                       std::to_string(at.column) + ": " + what);
}

// One brace token's text, without the braces.
ScriptEvent KeyScriptParser::token_event(std::string_view token, Position at) {
  const std::string_view body = trim(token);
  // Without a blank this is npos: the word is then the whole body and the argument is empty, as in
  // {stop}.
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
    const std::optional<double> seconds = wait_seconds(argument);
    if (!seconds) fail(at, shown + ": expected {wait S} with S seconds, such as {wait 2.5}");
    // Tested before rounding, so an infinity is refused too and llround sees at most 10^12
    // milliseconds; {wait 2.5} becomes 2500.
    if (*seconds > static_cast<double>(kMaxWaitSeconds)) {
      fail(at, shown + ": S is at most " + std::to_string(kMaxWaitSeconds) + " seconds");
    }
    return wait_event(
        std::llround(*seconds * static_cast<double>(platform::kMillisecondsPerSecond)));
  }
  if (word == "cycles") {
    const std::optional<std::int64_t> n = cycle_count(argument);
    if (!n) fail(at, shown + ": expected {cycles N} with a whole number N");
    if (*n > kMaxGateCycles) fail(at, shown + ": N is at most " + std::to_string(kMaxGateCycles));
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
  // An empty token ends up here as well. fail does not return, so no event is needed after it.
  fail(at, "unknown token " + shown);
}

void KeyScriptParser::feed(std::string_view piece, std::vector<ScriptEvent>& events) {
  // When take throws, the events already appended stay in the vector, and KeyScriptFile hands
  // those on before it reports the fault.
  for (const char c : piece) take(c, events);
}

void KeyScriptParser::finish() const {
  if (in_token_) fail(token_at_, "'{' without its '}'");
}

void KeyScriptParser::take(char c, std::vector<ScriptEvent>& events) {
  if (in_token_) {
    take_in_token(c, events);
    return;
  }
  // Worked out before the flag is cleared, since a CR excuses only the character directly after
  // it.
  const bool lf_after_cr = after_cr_ && c == '\n';
  after_cr_ = false;
  if (lf_after_cr) return;  // CR LF, a lone CR and a lone LF are each one Enter
  if (c == '\r' || c == '\n') {
    events.push_back(key_event(platform::kKeyEnter));
    after_cr_ = c == '\r';
    ++at_.line;
    at_.column = 1;
    return;
  }
  if (c == '{') {
    in_token_ = true;
    // at_ stays on the '{' until the token closes, so faults inside the token are reported at its
    // opening brace.
    token_at_ = at_;
    return;
  }
  // char may be signed, which would make bytes from 0x80 up negative and slip past the first test.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x80) fail(at_, "a character outside ASCII, which no key types");
  if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
    fail(at_, "a control character, which no key types");
  }
  events.push_back(key_event(platform::char_key(c)));
  ++at_.column;
}

void KeyScriptParser::take_in_token(char c, std::vector<ScriptEvent>& events) {
  if (c == '}') {
    events.push_back(token_event(token_, token_at_));
    // The two braces count as columns too: {up} moves the column on by 4.
    at_.column += static_cast<std::int64_t>(token_.size()) + 2;
    token_.clear();
    in_token_ = false;
    return;
  }
  if (c == '\r' || c == '\n') fail(token_at_, "'{' without its '}'");
  // The '}' is handled before this test, so a token of exactly 200 characters still closes and the
  // 201st character is refused. This bounds the memory an unclosed token can take.
  if (token_.size() == kMaxTokenChars) {
    fail(token_at_, "'{' without its '}' within " + std::to_string(kMaxTokenChars) + " characters");
  }
  token_ += c;
}

// Never inlined: a caller that catches its error then calls it once, not each of its parts.
[[gnu::noinline]] std::vector<ScriptEvent> parse_key_script(std::string_view text) {
  std::vector<ScriptEvent> events;
  KeyScriptParser parser;
  parser.feed(text, events);
  parser.finish();
  return events;
}

}  // namespace script
