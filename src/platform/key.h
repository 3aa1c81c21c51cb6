// One key press as the PC keyboard buffer holds it: an ASCII code, or 0 and a scan code
// for an extended key (the cursor keys).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct Key {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;  // for extended keys (ascii 0): one of the kScan codes below

  friend bool operator==(const Key&, const Key&) = default;
};

// The PC keyboard buffer holds 15 keys; it drops (and beeps at) the 16th.
constexpr std::size_t kTypeAheadKeys = 15;

constexpr std::uint8_t kAsciiBackspace = 8;
constexpr std::uint8_t kAsciiEnter = 13;
constexpr std::uint8_t kAsciiEscape = 27;

// Scan codes of the cursor keys, as the code character that follows the NUL.
constexpr std::uint8_t kScanUp = 'H';
constexpr std::uint8_t kScanDown = 'P';
constexpr std::uint8_t kScanLeft = 'K';
constexpr std::uint8_t kScanRight = 'M';

constexpr Key char_key(char c) {
  return Key{static_cast<std::uint8_t>(c), 0};
}
constexpr Key kKeyEnter{kAsciiEnter, 0};
constexpr Key kKeyBackspace{kAsciiBackspace, 0};
constexpr Key kKeyEscape{kAsciiEscape, 0};
constexpr Key kKeyUp{0, kScanUp};
constexpr Key kKeyDown{0, kScanDown};
constexpr Key kKeyLeft{0, kScanLeft};
constexpr Key kKeyRight{0, kScanRight};

constexpr bool is_extended(Key k) {
  return k.ascii == 0;
}

// The key as the keyboard poll reports it: one character, or a NUL and the code character.
inline std::string key_text(Key k) {
  if (is_extended(k)) return std::string{'\0', static_cast<char>(k.scan)};
  return std::string(1, static_cast<char>(k.ascii));
}

}  // namespace platform
