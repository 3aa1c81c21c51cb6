// The command line of znq41-passes.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sky/passes.h"
#include "sky/utc_moment.h"

namespace passes {

inline constexpr double kMaxHours = 720;

struct Options {
  std::filesystem::path elements;  // a file or an address
  sky::Observer observer;
  double min_elevation_deg = 10;
  std::optional<sky::UtcMoment> from;  // nothing: now, by the system's clock
  double hours = 24;
  bool visible_only = false;
  std::vector<std::string> objects;  // each a name or a catalogue number; none: every object
  std::optional<unsigned> threads;   // nothing: one for each core
  bool help = false;
  bool version = false;
};

// A command line that cannot be followed; the message is one line for the user.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError.
Options parse_options(std::span<const std::string_view> args);

std::string usage_text();
std::string version_text();

}  // namespace passes
