// The headless runner's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hosts/cli/command_line.h"
#include "hosts/script/civil_time.h"
#include "hosts/script/script_host.h"

namespace headless {

// The shared options (the clock's start, the key script, the element sets) and the
// runner's own.
struct Options : cli::SharedOptions {
  std::optional<std::filesystem::path> out_dir;      // snapshots and the final frame
  std::optional<std::filesystem::path> trace_path;   // one CSV row per tracking cycle
  std::optional<std::filesystem::path> state_path;   // the mission state at the end
  std::optional<std::filesystem::path> passes_path;  // the rows of every pass list shown
  script::ScriptHost::ZoneRule zone = script::system_utc_offset_s;  // tests give others
  // Told the object's line of --elements before the run begins (main prints it).
  void (*object_line_to)(const std::string& line) = nullptr;
  // Told each note of --elements before it: the copy of an address used, a copy not kept.
  void (*note_to)(const std::string& line) = nullptr;
};

// A command line that cannot be followed; the message is one line for the user.
using UsageError = cli::UsageError;

// The arguments after the program name, as "--name value" or "--name=value". Throws
// UsageError.
Options parse_options(std::span<const std::string_view> args);

std::string usage_text();
std::string version_text();

}  // namespace headless
