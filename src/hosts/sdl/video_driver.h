// Which video drivers SDL may try when the user names none.
//
// SDL tries its drivers in turn, Wayland among them, until one starts. Without a Wayland
// socket in the environment and without a valid XDG_RUNTIME_DIR, libwayland cannot connect
// anyway, and says so on standard error ("error: XDG_RUNTIME_DIR is invalid or not set in
// the environment.") on the way: on a machine without a display that line would come
// before the program's own message, and under X11 whose server is gone before SDL's error.
// In exactly that case Wayland is left out of the list; a Wayland that could answer is
// still tried, and any other driver's errors still show.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace sdl {

struct VideoEnvironment {
  std::optional<std::string> video_driver;     // SDL_VIDEODRIVER: the user's choice wins
  std::optional<std::string> wayland_display;  // WAYLAND_DISPLAY
  std::optional<std::string> wayland_socket;   // WAYLAND_SOCKET, an inherited connection
  std::optional<std::string> xdg_runtime_dir;  // XDG_RUNTIME_DIR
};

// SDL's drivers in its own order, less Wayland, as a value for SDL_HINT_VIDEODRIVER; nothing
// when SDL's own choice is to stand.
std::optional<std::string> video_drivers_to_try(const VideoEnvironment& environment,
                                                std::span<const std::string> sdl_drivers);

}  // namespace sdl
