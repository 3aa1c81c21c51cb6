// The window program's command line: what it accepts, and one clear message for the rest.
#include "hosts/sdl/window_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdl {
namespace {

// Turns argument lists into WindowOptions through parse_window_options and checks either the
// fields that come back or the UsageError thrown instead. This helper lets a test write the
// arguments as a braced list. The first test takes lists that are accepted, the second lists that
// must throw, matched by part of their message, and the last looks at the help and version texts,
// which need no arguments.
WindowOptions parse(std::vector<std::string_view> args) {
  return parse_window_options(args);
}

TEST(WindowOptions, ReadsEachOptionInBothForms) {
  // The scale and the keys path are optional values, so without their option they are unset rather
  // than zero or empty.
  EXPECT_FALSE(parse({}).scale);
  EXPECT_FALSE(parse({}).keys_path);
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_TRUE(parse({"-h"}).help);
  EXPECT_TRUE(parse({"--version"}).version);
  EXPECT_TRUE(parse({"--fullscreen"}).full_screen);
  EXPECT_EQ(parse({"--scale", "3"}).scale, 3);
  // 1 and 16 are the two ends of the accepted range; 0 and 17 are refused in the next test.
  EXPECT_EQ(parse({"--scale=1"}).scale, 1);
  EXPECT_EQ(parse({"--scale", "16"}).scale, 16);
  EXPECT_EQ(parse({"--keys", "demo.txt"}).keys_path, "demo.txt");
  EXPECT_EQ(parse({"--keys=-"}).keys_path, "-");
  const WindowOptions all = parse({"--fullscreen", "--keys", "a b.txt", "--scale=2"});
  EXPECT_TRUE(all.full_screen);
  EXPECT_EQ(all.scale, 2);
  EXPECT_EQ(all.keys_path, "a b.txt");
  const std::string address =
      "https://celestrak.org/NORAD/elements/gp.php?GROUP=stations&FORMAT=tle";
  const WindowOptions fetched = parse({"--elements", address, "--refresh", "--object=zarya"});
  EXPECT_EQ(fetched.elements_path, address);
  EXPECT_TRUE(fetched.refresh);
  // An address alone does not turn refreshing on.
  EXPECT_FALSE(parse({"--elements", address}).refresh);
}

TEST(WindowOptions, RefusesWhatItCannotFollow) {
  struct Case {
    std::vector<std::string_view> args;
    const char* message;  // part of it
  };
  // In "--scale -1" the -1 is taken as the value, so the complaint is about the range and not
  // about an unknown option. The last case has an address, so only the value given to --refresh is
  // left to refuse.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-f"}, "unknown option -f"},
      {{"file.txt"}, "unknown option file.txt"},
      {{"--scale"}, "--scale needs a value"},
      {{"--scale", "0"}, "from 1 to 16"},
      {{"--scale", "17"}, "from 1 to 16"},
      {{"--scale", "2x"}, "from 1 to 16"},
      {{"--scale", "-1"}, "from 1 to 16"},
      {{"--scale="}, "--scale was given an empty value"},
      {{"--keys"}, "--keys needs a value"},
      {{"--keys="}, "--keys was given an empty value"},
      {{"--fullscreen=yes"}, "takes no value"},
      {{"--help=1"}, "takes no value"},
      {{"--refresh"}, "--refresh needs --elements with an address"},
      {{"--elements", "sets.tle", "--refresh"}, "--refresh needs --elements with an address"},
      {{"--elements=http://127.0.0.1/sets.tle", "--refresh=1"}, "takes no value"},
  };
  for (const Case& c : cases) {
    const std::string name = c.args.empty() ? "" : std::string(c.args[0]);
    try {
      parse(c.args);
      // Reached only if nothing was thrown. An exception other than UsageError passes the handler
      // and fails the test as well.
      ADD_FAILURE() << name << ": accepted";
    } catch (const UsageError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << name << ": " << error.what();
    }
  }
}

TEST(WindowOptions, HelpNamesEveryOptionAndTheScreenshotKeys) {
  const std::string help = window_usage_text();
  for (const char* word : {"--fullscreen", "--scale", "--keys", "--help", "--version", "F12",
                           "PrtSc", "Alt+Enter", "SDL_VIDEODRIVER", "XDG_PICTURES_DIR",
                           "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "--refresh", "znq41-headless"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  // rfind from position 0 can match only at the start, so this checks a prefix.
  EXPECT_EQ(window_version_text().rfind("znq41 ", 0), 0u);
}

}  // namespace
}  // namespace sdl
