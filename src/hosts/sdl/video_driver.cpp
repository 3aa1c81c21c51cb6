// Leaving out a Wayland driver that could only fail, noisily.
#include "hosts/sdl/video_driver.h"

namespace sdl {
namespace {

constexpr std::string_view kWayland = "wayland";

bool absolute(const std::optional<std::string>& path) {
  return path && path->starts_with('/');
}

}  // namespace

std::optional<std::string> video_drivers_to_try(const VideoEnvironment& environment,
                                                std::span<const std::string> sdl_drivers) {
  // libwayland's own test: a socket handed down, or a display path that is absolute or
  // under an absolute runtime folder.
  const bool wayland_may_connect = environment.wayland_socket ||
                                   absolute(environment.wayland_display) ||
                                   absolute(environment.xdg_runtime_dir);
  if (environment.video_driver || wayland_may_connect) return std::nullopt;
  std::string list;
  for (const std::string& driver : sdl_drivers) {
    if (driver == kWayland) continue;
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

}  // namespace sdl
