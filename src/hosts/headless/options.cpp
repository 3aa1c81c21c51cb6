// Reading the headless runner's options.
#include "hosts/headless/options.h"

#include "hosts/cli/option_argument.h"
#include "hosts/script/civil_time.h"
#include "platform/basic_date.h"

namespace headless {

Options parse_options(std::span<const std::string_view> args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const cli::OptionArgument arg = cli::split_option(args[i]);
    if (arg.name == "--help" || arg.name == "-h") {
      if (arg.inline_value) throw UsageError("--help takes no value");
      options.help = true;
      continue;
    }
    const auto value = [&]() -> std::string_view {
      if (arg.inline_value) return *arg.inline_value;
      if (i + 1 >= args.size()) throw UsageError(std::string(arg.name) + " needs a value");
      return args[++i];
    };
    if (arg.name == "--now") {
      const std::string_view text = value();
      options.now = script::parse_civil_time(text);
      if (!options.now) {
        throw UsageError("--now " + std::string(text) + ": " + script::civil_time_expected());
      }
    } else if (arg.name == "--keys") {
      options.keys_path = std::filesystem::path(value());
    } else if (arg.name == "--out") {
      options.out_dir = std::filesystem::path(value());
    } else if (arg.name == "--trace") {
      options.trace_path = std::filesystem::path(value());
    } else if (arg.name == "--state") {
      options.state_path = std::filesystem::path(value());
    } else if (arg.name == "--passes") {
      options.passes_path = std::filesystem::path(value());
    } else {
      throw UsageError("unknown option " + std::string(args[i]) + " (see --help)");
    }
  }
  for (const auto* path : {&options.keys_path, &options.out_dir, &options.trace_path,
                           &options.state_path, &options.passes_path}) {
    if (*path && (*path)->empty()) throw UsageError("an option was given an empty path");
  }
  return options;
}

std::string usage_text() {
  return "usage: znq41-headless [--now YYYY-MM-DDTHH:MM:SS] [--keys FILE] [--out DIR]\n"
         "                      [--trace FILE] [--state FILE] [--passes FILE]\n"
         "Runs the program with a virtual screen, keyboard and clock.\n"
         "  --now    start of the virtual clock, local time (default: now)\n"
         "  --keys   the key script, - for standard input (default: standard input)\n"
         "  --out    folder for {snap NAME} files and final.txt/final.png\n"
         "  --trace  file for one CSV row per tracking cycle\n"
         "  --state  file for the mission state at the end, one name=value line per field\n"
         "  --passes file for every pass list the P key shows, one CSV row per pass (UTC)\n"
         "Prints: ended=program|script exit=N cycles=N lock=0xNN\n"
         "Exit status: the program's (0 when the script ended the run); 1 when an output\n"
         "cannot be written; 2 for a bad command line or key script, two of the key\n"
         "script, --trace, --state, --passes and the out folder's files on one file, or\n"
         "a clock past " +
         std::to_string(platform::kLastYear) + ".\n";
}

}  // namespace headless
