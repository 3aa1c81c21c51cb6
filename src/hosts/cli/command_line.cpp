// Reading the command line: the shared options, and the faults of any option.
#include "hosts/cli/command_line.h"

#include <algorithm>

#include "hosts/cli/option_argument.h"
#include "hosts/element_file/element_file.h"
#include "hosts/script/civil_time.h"

namespace cli {
namespace {

// The shared option at `line`, read into `options`; false for any other.
bool read_shared_option(CommandLine& line, SharedOptions& options) {
  const std::string_view name = line.name();
  if (name == "--help") {
    line.flag();
    options.help = true;
  } else if (name == "--version") {
    line.flag();
    options.version = true;
  } else if (name == "--refresh") {
    line.flag();
    options.refresh = true;
  } else if (name == "--now") {
    const std::string_view text = line.value();
    options.now = script::parse_civil_time(text);
    if (!options.now) throw UsageError(script::civil_time_refusal("--now " + std::string(text)));
  } else if (name == "--keys") {
    options.keys_path = line.path();
  } else if (name == "--elements") {
    options.elements_path = line.path();
  } else if (name == "--object") {
    options.object = std::string(line.value());
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool CommandLine::next() {
  if (next_ >= args_.size()) return false;
  argument_ = args_[next_++];
  const OptionArgument split = split_option(argument_);
  name_ = split.name == "-h" ? std::string_view("--help") : split.name;
  inline_value_ = split.inline_value;
  return true;
}

void CommandLine::flag() const {
  if (inline_value_) throw UsageError(std::string(name_) + " takes no value");
}

std::string_view CommandLine::value() {
  std::string_view value;
  if (inline_value_) {
    value = *inline_value_;
  } else if (next_ < args_.size()) {
    value = args_[next_++];
  } else {
    throw UsageError(std::string(name_) + " needs a value");
  }
  if (value.empty()) throw UsageError(std::string(name_) + " was given an empty value");
  return value;
}

void CommandLine::refuse_unknown() const {
  throw UsageError("unknown option " + std::string(argument_) + " (see --help)");
}

void read_command_line(std::span<const std::string_view> args, SharedOptions& shared,
                       const std::function<bool(CommandLine&)>& own) {
  CommandLine line(args);
  while (line.next()) {
    if (!read_shared_option(line, shared) && !own(line)) line.refuse_unknown();
  }
  if (!shared.object.empty() && !shared.elements_path) {
    throw UsageError("--object needs --elements FILE to choose from");
  }
  if (shared.refresh &&
      !(shared.elements_path && element_file::names_address(*shared.elements_path))) {
    throw UsageError("--refresh needs --elements with an address to fetch (http:// or https://)");
  }
}

}  // namespace cli
