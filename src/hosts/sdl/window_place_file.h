// The window's size, place and full screen, remembered between runs in a small text file
// of "name=value" lines (width, height, x, y, fullscreen 0 or 1; # starts a comment).
// A file that cannot be read, or holds anything else, is only reported and then ignored.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "hosts/sdl/window_size.h"

namespace sdl {

struct WindowPlace {
  Rect rect;  // windowed, also while full screen
  bool full_screen = false;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// Past any desktop: a value beyond this is nonsense, not a place to clamp.
constexpr int kLargestCoordinate = 1 << 20;

// The place the text gives, or why it gives none, in words for a message.
std::variant<WindowPlace, std::string> parse_window_place(std::string_view text);
std::string format_window_place(const WindowPlace& place);

// znq41/window in XDG_CONFIG_HOME, else in ~/.config; nothing without either (a relative
// XDG_CONFIG_HOME counts as unset, as the desktop's rules say).
std::optional<std::filesystem::path> window_place_path(
    const std::optional<std::string>& config_home, const std::optional<std::string>& home);

// The file's place; nothing, with one line on `messages` unless it is simply missing, when
// it cannot be read or holds nonsense. A symbolic link at the name, wherever it leads (or
// to nothing), costs one line too: the place is read through one to a file, never saved.
struct LoadedPlace {
  std::optional<WindowPlace> place;
  bool reported = false;            // a message was written
  bool keep_what_is_there = false;  // not a regular file (a folder, any link): never replaced
};
LoadedPlace load_window_place(const std::filesystem::path& path, std::ostream& messages);

// Writes the place to a new file beside `path` and renames it into place, so the file is
// always whole; makes the folder when needed. False, with the reason, when it cannot, or
// when a symbolic link is at `path`.
bool save_window_place(const std::filesystem::path& path, const WindowPlace& place,
                       std::string& reason);

}  // namespace sdl
