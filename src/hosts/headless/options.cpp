// Reading the headless runner's options.
#include "hosts/headless/options.h"

#include "hosts/cli/command_line.h"
#include "hosts/cli/tracking_keys_usage.h"
#include "hosts/cli/version_text.h"
#include "platform/basic_date.h"

namespace headless {

// Turns the arguments into one Options value and builds the help and version texts that main
// prints. The shared reader and the callback given to it fill the same object: the callback takes
// the four path options that belong to this runner alone and declines other names. It only stores
// the paths; RunFiles is what compares them for shared files.
Options parse_options(std::span<const std::string_view> args) {
  Options options;
  // The callback writes to the local options by reference, so it may be used only while this call
  // lasts.
  cli::read_command_line(args, options, [&options](cli::CommandLine& line) {
    const std::string_view name = line.name();
    if (name == "--out") {
      // The value is asked for only once the name has matched. With --out=shots, out_dir becomes
      // shots; without --out it stays empty, which RunFiles takes to mean that there are no
      // snapshot files.
      options.out_dir = line.path();
    } else if (name == "--trace") {
      options.trace_path = line.path();
    } else if (name == "--state") {
      options.state_path = line.path();
    } else if (name == "--passes") {
      options.passes_path = line.path();
    } else {
      // False says that the name is not one of the runner's own. A new option needs its branch
      // above this one and its lines in usage_text().
      return false;
    }
    return true;
  });
  return options;
}

std::string usage_text() {
  // The literals join at compile time; the std::string made from kTrackingKeysUsage is what lets +
  // join the rest. The exit statuses listed must agree with main, which returns 2 for UsageError,
  // KeyScriptError, HeadlessError and a calendar end, and 1 for other exceptions. The last year
  // comes from the platform's constant, so the text follows a change of it.
  return "usage: znq41-headless [--now YYYY-MM-DDTHH:MM:SS] [--keys FILE] [--out DIR]\n"
         "                      [--trace FILE] [--state FILE] [--passes FILE]\n"
         "                      [--elements FILE|ADDRESS [--object NAME|NUMBER]\n"
         "                       [--refresh]]\n"
         "Runs the program with a virtual screen, keyboard and clock.\n"
         "  --now       start of the virtual clock, local time (default: now)\n"
         "  --keys      the key script, - for standard input (default: standard input)\n"
         "  --out       folder for {snap NAME} files and final.txt/final.png\n"
         "  --trace     file for one CSV row per tracking cycle\n"
         "  --state     file for the mission state at the end, one name=value line per field\n"
         "  --passes    file for every pass list the P key shows, one CSV row per pass (UTC)\n"
         "  --elements  element sets (two-line, or OMM CSV, JSON or XML): the on-orbit\n"
         "              start's answers are typed for the object at the clock's start,\n"
         "              ahead of the key script, and a\n"
         "              line on standard error names it and the age of its elements;\n"
         "              an address (http:// or https://) is fetched and kept in the\n"
         "              cache, its copy used for two hours and when it cannot be reached\n"
         "  --object    the set to take, by catalogue number or name (any part of it\n"
         "              that only one name holds; default: the first set)\n"
         "  --refresh   fetch the --elements address even when its copy is fresh\n"
         "  --help      this text\n"
         "  --version   the program's version\n"
         "Key script: each character is a key and a line end is Enter; tokens in braces:\n"
         "  {enter} {up} {down} {left} {right} {bs} {esc}  those keys; {lbrace} a '{'\n"
         "  {wait S}      the next key S seconds after the key before it (2, 0.5, .25)\n"
         "  {cycles N}    the next key N tracking cycles after the key before it\n"
         "  {snap NAME}   writes NAME.txt and NAME.png into --out\n"
         "  {locks 0xNN}  the lock byte: Scroll 0x10, Num 0x20, Caps 0x40, Insert 0x80\n"
         "  {stop}        ends the run\n"
         "Keys in a script act as typed at the keyboard. While the track is plotted:\n" +
         std::string(cli::kTrackingKeysUsage) +
         "Prints: ended=program|script exit=N cycles=N lock=0xNN\n"
         "Exit status: the program's (0 when the script ended the run); 1 when an output\n"
         "cannot be written; 2 for a bad command line, key script or element set, an\n"
         "address that cannot be fetched (and has no copy), an orbit of eccentricity\n"
         "above 0.05, two of the key script, --elements, --trace, --state, --passes and\n"
         "the out folder's files on one file, or a clock past " +
         std::to_string(platform::kLastYear) + ".\n";
}

// main prints this as it stands, adding no line end, just as it does the usage text.
std::string version_text() {
  return cli::version_text("znq41-headless");
}

}  // namespace headless
