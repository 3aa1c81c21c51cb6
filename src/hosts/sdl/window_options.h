// The window program's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace sdl {

constexpr int kLargestScale = 16;  // of the 640x480 screen, for --scale

struct WindowOptions {
  bool help = false;
  bool version = false;
  bool full_screen = false;
  std::optional<int> scale;                            // nothing: the largest that fits
  std::optional<std::filesystem::path> keys_path;      // a key script to type, "-" standard input
  std::optional<platform::ClockReading> now;           // the clock's start; nothing: the real time
  std::optional<std::filesystem::path> elements_path;  // the object's sets: file or address
  std::string object;    // which of them, by name or number; empty: the first
  bool refresh = false;  // fetch the address even when its copy is fresh
};

// A command line that cannot be followed; the message is one line for the user.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the program name, as "--name value" or "--name=value". Throws
// UsageError.
WindowOptions parse_window_options(std::span<const std::string_view> args);

std::string window_usage_text();
std::string window_version_text();

}  // namespace sdl
