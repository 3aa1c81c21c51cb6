// The command line both programs read: the options they share read in one place, each
// program's own handed back to it, and one message for each fault in either.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace cli {

// A command line that cannot be followed; the message is one line for the user.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the program name, one option at a time, as "--name value" or
// "--name=value". Every fault throws UsageError with the same words whatever the option:
// a value missing or empty, a value given to an option that takes none, an argument that is
// no option the program knows. An option given again takes its last value, as it always
// has, so that a script's later option overrides an alias's earlier one.
class CommandLine {
 public:
  explicit CommandLine(std::span<const std::string_view> args) : args_(args) {}

  // Moves to the next option; false after the last. Refuses an option given before.
  bool next();
  // The option's name, "--keys" ("-h" is read as "--help").
  std::string_view name() const { return name_; }
  // An option that takes no value.
  void flag() const;
  // The option's value, from after its '=' or the next argument; never empty.
  std::string_view value();
  std::filesystem::path path() { return std::filesystem::path(value()); }
  // For an argument the program does not know.
  [[noreturn]] void refuse_unknown() const;

 private:
  std::span<const std::string_view> args_;
  std::size_t next_ = 0;
  std::string_view argument_;  // as given, with any '=' and value
  std::string_view name_;      // without them
  std::optional<std::string_view> inline_value_;
};

// The options both programs take, read alike.
struct SharedOptions {
  bool help = false;
  bool version = false;
  std::optional<platform::ClockReading> now;           // the clock's start; nothing: real time
  std::optional<std::filesystem::path> keys_path;      // the key script, "-" standard input
  std::optional<std::filesystem::path> elements_path;  // the object's sets: file or address
  std::string object;    // which of them, by name or number; empty: the first
  bool refresh = false;  // fetch the address even when its copy is fresh
};

// Reads every argument: the shared options into `shared`, each other option handed to
// `own`, which reads it from the line and answers true, or answers false for a name it
// does not know. Then refuses shared options that need one another (--object and
// --refresh without a fitting --elements). Throws UsageError.
void read_command_line(std::span<const std::string_view> args, SharedOptions& shared,
                       const std::function<bool(CommandLine&)>& own);

}  // namespace cli
