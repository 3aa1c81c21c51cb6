// One key press as the PC keyboard buffer holds it: an ASCII code, or 0 and a scan code
// for an extended key (the cursor keys).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct Key {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;  // for extended keys (ascii 0): the code character 'H', 'P', 'K', 'M'

  friend bool operator==(const Key&, const Key&) = default;
};

// The PC keyboard buffer holds 15 keys; it drops (and beeps at) the 16th.
constexpr std::size_t kTypeAheadKeys = 15;

constexpr std::uint8_t kAsciiBackspace = 8;
constexpr std::uint8_t kAsciiEnter = 13;
constexpr std::uint8_t kAsciiEscape = 27;

constexpr Key char_key(char c) {
  return Key{static_cast<std::uint8_t>(c), 0};
}
constexpr Key kKeyEnter{kAsciiEnter, 0};
constexpr Key kKeyBackspace{kAsciiBackspace, 0};
constexpr Key kKeyEscape{kAsciiEscape, 0};
constexpr Key kKeyUp{0, 'H'};
constexpr Key kKeyDown{0, 'P'};
constexpr Key kKeyLeft{0, 'K'};
constexpr Key kKeyRight{0, 'M'};

constexpr bool is_extended(Key k) {
  return k.ascii == 0;
}

// The key as the keyboard poll reports it: one character, or a NUL and the code character.
inline std::string key_text(Key k) {
  if (is_extended(k)) return std::string{'\0', static_cast<char>(k.scan)};
  return std::string(1, static_cast<char>(k.ascii));
}

}  // namespace platform
