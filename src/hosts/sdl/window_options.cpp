// Reading the window program's options.
#include "hosts/sdl/window_options.h"

#include <charconv>

#include "hosts/cli/command_line.h"
#include "hosts/cli/tracking_keys_usage.h"
#include "hosts/cli/version_text.h"

namespace sdl {
namespace {

// The whole text has to be the number, with no blanks or plus sign around it: "4" gives 4, while
// "", "0", "17", "2x" and "2.5" all end in UsageError, whose message quotes the text as it was
// typed.
int parse_scale(std::string_view text) {
  int scale = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  // The error catches text without a leading number and one too large for int. The end check
  // catches what follows a good number: "2x" parses as 2 and stops at the x.
  if (error != std::errc{} || end != text.data() + text.size() || scale < 1 ||
      scale > kLargestScale) {
    throw UsageError("--scale " + std::string(text) + ": expected a whole number from 1 to " +
                     std::to_string(kLargestScale));
  }
  return scale;
}

}  // namespace

WindowOptions parse_window_options(std::span<const std::string_view> args) {
  WindowOptions options;
  // The same object is passed for the shared options and captured for the window's own, so both
  // kinds land in the one result.
  cli::read_command_line(args, options, [&options](cli::CommandLine& line) {
    if (line.name() == "--fullscreen") {
      line.flag();
      options.full_screen = true;
    } else if (line.name() == "--scale") {
      options.scale = parse_scale(line.value());
    } else {
      // False says that the name is not one of the window's own; true, below, that it was taken
      // here.
      return false;
    }
    return true;
  });
  // Without --scale the field is still empty here, which differs from a scale of 1: empty leaves
  // the size to be chosen later.
  return options;
}

// The adjacent literals join into one before any + is applied, so the std::string in the middle is
// what makes the two additions work. "Environment:" follows the tracking keys directly, so their
// text has to end with its own line break. The defaults and key names told here are plain words
// that nothing checks against the code, so a change to an option needs a change here too.
std::string window_usage_text() {
  return "usage: znq41 [--fullscreen] [--scale N] [--now YYYY-MM-DDTHH:MM:SS] [--keys FILE]\n"
         "             [--elements FILE|ADDRESS [--object NAME|NUMBER] [--refresh]]\n"
         "The ground-track plotter in a window.\n"
         "  --fullscreen  start full screen (Alt+Enter toggles it)\n"
         "  --scale N     open the window at N times 640x480, or at the largest size that\n"
         "                fits the desktop when that does not fit (default: the size and\n"
         "                place it had when it last ended; at first the largest that fits)\n"
         "  --now TIME    start the clock at this local time (YYYY-MM-DDTHH:MM:SS), running\n"
         "                at real speed from there, to show another day or tonight\n"
         "                (default: the real time)\n"
         "  --keys FILE   type a key script into the window at real speed, as\n"
         "                znq41-headless reads it (- for standard input); keys typed by\n"
         "                hand still work\n"
         "  --elements FILE\n"
         "                element sets (two-line, or OMM CSV, JSON or XML): the on-orbit\n"
         "                start's answers are typed\n"
         "                for the object at the clock's start, ahead of the key script;\n"
         "                the title and standard error name it and the age of its elements\n"
         "  --elements ADDRESS\n"
         "                the same fetched from an http:// or https:// address, kept in\n"
         "                the cache: its copy is used for two hours, and after that when\n"
         "                the address cannot be reached\n"
         "  --object WHAT the set to take, by catalogue number or name (any part of it\n"
         "                that only one name holds; default: the first set)\n"
         "  --refresh     fetch the --elements address even when its copy is fresh\n"
         "  --help        this text\n"
         "  --version     the program's version\n"
         "Keys: Alt+Enter full screen; Shift+PrtSc or F12 saves the screen as a PNG file in\n"
         "the pictures folder. While the track is plotted:\n" +
         std::string(cli::kTrackingKeysUsage) +
         "Environment: TZ the time zone of the clock; XDG_PICTURES_DIR (through\n"
         "user-dirs.dirs) and HOME choose where screenshots go; the window's size and\n"
         "place are kept in znq41/window in XDG_CONFIG_HOME (else ~/.config), the\n"
         "copies of addresses in znq41 in XDG_CACHE_HOME (else ~/.cache);\n"
         "SDL_VIDEODRIVER and SDL_RENDER_DRIVER choose SDL's drivers; DISPLAY or\n"
         "WAYLAND_DISPLAY name the desktop. Without a display, use znq41-headless.\n";
}

std::string window_version_text() {
  return cli::version_text("znq41");
}

}  // namespace sdl
