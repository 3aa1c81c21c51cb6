// The window program's command line.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hosts/cli/command_line.h"

namespace sdl {

constexpr int kLargestScale = 16;  // of the 640x480 screen, for --scale

// The shared options (the clock's start, the key script, the element sets) and the
// window's own.
struct WindowOptions : cli::SharedOptions {
  bool full_screen = false;
  std::optional<int> scale;  // nothing: the largest that fits
};

// A command line that cannot be followed; the message is one line for the user.
using UsageError = cli::UsageError;

// The arguments after the program name, as "--name value" or "--name=value". Throws
// UsageError.
WindowOptions parse_window_options(std::span<const std::string_view> args);

std::string window_usage_text();
std::string window_version_text();

}  // namespace sdl
