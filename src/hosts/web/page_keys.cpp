// DOM key values to PC keys.
#include "hosts/web/page_keys.h"

#include <array>

namespace web {
namespace {

// Sorts a keydown by its modifiers first and by its DOM key value after that, so a held modifier
// decides before the key is looked up. Lock states are converted apart from this, whatever the
// key.
constexpr std::uint8_t kAsciiTab = 9;
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';

struct NamedKey {
  std::string_view name;
  platform::Key key;
};

// clang-format off
constexpr std::array<NamedKey, 8> kNamedKeys{{
    {"Enter",      platform::kKeyEnter},
    {"Backspace",  platform::kKeyBackspace},
    {"Escape",     platform::kKeyEscape},
    {"Tab",        platform::Key{kAsciiTab, 0}},
    {"ArrowUp",    platform::kKeyUp},
    {"ArrowDown",  platform::kKeyDown},
    {"ArrowLeft",  platform::kKeyLeft},
    {"ArrowRight", platform::kKeyRight},
}};
// clang-format on

}  // namespace

KeyMeaning key_meaning(const KeyEvent& event) {
  if (event.ctrl || event.meta) return {};
  if (event.alt) {
    // Alt is settled here for every key; otherwise Alt+Enter would reach the table and be typed as
    // Enter.
    if (event.key == "Enter") return {KeyAction::full_screen, {}};
    return {};
  }
  if (event.key == "Insert") return {KeyAction::insert, {}};
  // The length test comes first, so an empty value is never indexed, and a name such as "Tab" goes
  // on to the table instead of typing its T.
  if (event.key.size() == 1 && event.key[0] >= kFirstPrintable && event.key[0] <= kLastPrintable) {
    return {KeyAction::type, platform::char_key(event.key[0])};
  }
  for (const NamedKey& named : kNamedKeys) {
    if (event.key == named.name) return {KeyAction::type, named.key};
  }
  return {};
}

std::uint8_t lock_bits(const KeyEvent& event) {
  return static_cast<std::uint8_t>((event.scroll_lock ? platform::kScrollLockBit : 0) |
                                   (event.num_lock ? platform::kNumLockBit : 0) |
                                   (event.caps_lock ? platform::kCapsLockBit : 0));
}

}  // namespace web
