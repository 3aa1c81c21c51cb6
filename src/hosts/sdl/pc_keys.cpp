// Which SDL key events become PC keys.
#include "hosts/sdl/pc_keys.h"

namespace sdl {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;
constexpr std::uint8_t kAsciiTab = 9;

}  // namespace

std::vector<platform::Key> keys_from_text(std::string_view utf8) {
  std::vector<platform::Key> keys;
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of a multi-byte character are all above 0x7F, so this drops them whole.
    if (byte >= kFirstPrintable && byte <= kLastPrintable) keys.push_back(platform::char_key(c));
  }
  return keys;
}

std::optional<platform::Key> key_from_keydown(const SDL_Keysym& keysym) {
  const bool num_lock = (keysym.mod & KMOD_NUM) != 0;
  switch (keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return platform::kKeyEnter;
    case SDLK_BACKSPACE:
      return platform::kKeyBackspace;
    case SDLK_ESCAPE:
      return platform::kKeyEscape;
    case SDLK_TAB:
      return platform::Key{kAsciiTab, 0};
    case SDLK_UP:
      return platform::kKeyUp;
    case SDLK_DOWN:
      return platform::kKeyDown;
    case SDLK_LEFT:
      return platform::kKeyLeft;
    case SDLK_RIGHT:
      return platform::kKeyRight;
    // With num lock on these type digits, which come as text input instead.
    case SDLK_KP_8:
      return num_lock ? std::nullopt : std::optional(platform::kKeyUp);
    case SDLK_KP_2:
      return num_lock ? std::nullopt : std::optional(platform::kKeyDown);
    case SDLK_KP_4:
      return num_lock ? std::nullopt : std::optional(platform::kKeyLeft);
    case SDLK_KP_6:
      return num_lock ? std::nullopt : std::optional(platform::kKeyRight);
    default:
      return std::nullopt;
  }
}

bool is_full_screen_toggle(const SDL_Keysym& keysym) {
  return (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) && (keysym.mod & KMOD_ALT) != 0;
}

bool is_screenshot_key(const SDL_Keysym& keysym) {
  return keysym.sym == SDLK_F12 ||
         (keysym.sym == SDLK_PRINTSCREEN && (keysym.mod & KMOD_SHIFT) != 0);
}

}  // namespace sdl
