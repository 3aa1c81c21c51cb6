// The command line both programs read: the shared options, read once here, and the same
// words for every fault, whichever option has it.
#include "hosts/cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cli {
namespace {

// A program's own options beside the shared ones: a flag and a path.
struct Read {
  SharedOptions shared;
  bool own_flag = false;
  std::optional<std::filesystem::path> own_path;
};

// Runs the shared reader over the arguments and gathers both kinds of option in one result. A
// UsageError is not caught here, so it reaches the test that called.
Read read(std::vector<std::string_view> args) {
  Read result;
  // The callback answers for the program's own options: true means the option was taken, false
  // that the program does not know it.
  read_command_line(args, result.shared, [&result](CommandLine& line) {
    if (line.name() == "--flag") {
      // The call matters though it returns nothing used here: it is what turns --flag=1 into
      // "--flag takes no value" before own_flag is set.
      line.flag();
      result.own_flag = true;
    } else if (line.name() == "--out") {
      result.own_path = line.path();
    } else {
      // An option refused here ends as the "unknown option" fault.
      return false;
    }
    return true;
  });
  return result;
}

TEST(CommandLine, ReadsEverySharedOptionInBothForms) {
  // With no arguments the optional values stay unset, while object, a plain string, is empty.
  const SharedOptions none = read({}).shared;
  EXPECT_FALSE(none.help || none.version || none.refresh);
  EXPECT_FALSE(none.now || none.keys_path || none.elements_path);
  EXPECT_EQ(none.object, "");

  const SharedOptions spaced = read({"--now", "2024-03-07T14:37:05", "--keys", "k.txt",
                                     "--elements", "https://127.0.0.1/e.tle", "--object",
                                     "ISS (ZARYA)", "--refresh", "--help", "--version"})
                                   .shared;
  ASSERT_TRUE(spaced.now);
  // Days since 30 December 1899: 1 January 2024 is 45292, and 31 + 29 + 6 days more give 45358.
  EXPECT_EQ(spaced.now->day_serial, 45358);
  // Hundredths of a second since midnight: 52625 seconds, so 5262500.
  EXPECT_EQ(spaced.now->centiseconds, (14 * 3600 + 37 * 60 + 5) * 100);
  EXPECT_EQ(spaced.keys_path, "k.txt");
  EXPECT_EQ(spaced.elements_path, "https://127.0.0.1/e.tle");
  EXPECT_EQ(spaced.object, "ISS (ZARYA)");
  EXPECT_TRUE(spaced.refresh);
  EXPECT_TRUE(spaced.help);
  EXPECT_TRUE(spaced.version);

  // Also takes in the first year allowed, midnight as zero, a lone "-" kept as the path, and -h as
  // the short form of --help.
  const SharedOptions joined =
      read({"--now=1753-01-01T00:00:00", "--keys=-", "--elements=e.tle", "--object=25544", "-h"})
          .shared;
  ASSERT_TRUE(joined.now);
  EXPECT_EQ(joined.now->centiseconds, 0);
  EXPECT_EQ(joined.keys_path, "-");
  EXPECT_EQ(joined.elements_path, "e.tle");
  EXPECT_EQ(joined.object, "25544");
  EXPECT_TRUE(joined.help);
}

TEST(CommandLine, HandsTheProgramItsOwnOptions) {
  const Read both = read({"--flag", "--keys", "k.txt", "--out=o"});
  EXPECT_TRUE(both.own_flag);
  EXPECT_EQ(both.own_path, "o");
  EXPECT_EQ(both.shared.keys_path, "k.txt");
  // A value is the next argument whatever it looks like, as before.
  EXPECT_EQ(read({"--out", "--flag"}).own_path, "--flag");
}

TEST(CommandLine, SaysEachFaultInTheSameWordsForEveryOption) {
  struct Case {
    std::vector<std::string_view> args;
    std::string message;
  };
  // Follows the option's name and the value as typed, in each refusal of --now.
  const std::string now_refused =
      ": expected a local time YYYY-MM-DDTHH:MM:SS in the years 1753 to 2078";
  // A missing value and an empty one are different faults, and an unknown option is repeated
  // whole, with its "=1". The last three cases are well formed one by one and fail only in
  // combination: --object needs --elements, and --refresh needs it to be an address, so e.tle is
  // not enough.
  const Case cases[] = {
      {{"--keys"}, "--keys needs a value"},
      {{"--out"}, "--out needs a value"},
      {{"--keys="}, "--keys was given an empty value"},
      {{"--elements", ""}, "--elements was given an empty value"},
      {{"--object="}, "--object was given an empty value"},
      {{"--now="}, "--now was given an empty value"},
      {{"--out="}, "--out was given an empty value"},
      {{"--frobnicate"}, "unknown option --frobnicate (see --help)"},
      {{"--frobnicate=1"}, "unknown option --frobnicate=1 (see --help)"},
      {{"keys.txt"}, "unknown option keys.txt (see --help)"},
      {{"-k", "x"}, "unknown option -k (see --help)"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--version=1"}, "--version takes no value"},
      {{"--flag=1"}, "--flag takes no value"},
      {{"--elements=http://127.0.0.1/e.tle", "--refresh=yes"}, "--refresh takes no value"},
      {{"--now", "2024-02-30T12:00:00"}, "--now 2024-02-30T12:00:00" + now_refused},
      {{"--now=2079-01-01T00:00:00"}, "--now 2079-01-01T00:00:00" + now_refused},
      {{"--now", "noon"}, "--now noon" + now_refused},
      {{"--object", "25544"}, "--object needs --elements FILE to choose from"},
      {{"--refresh"}, "--refresh needs --elements with an address to fetch (http:// or https://)"},
      {{"--elements", "e.tle", "--refresh"},
       "--refresh needs --elements with an address to fetch (http:// or https://)"},
  };
  for (const Case& c : cases) {
    const std::string first(c.args.front());
    try {
      // Coming back without a throw means the fault was missed; the failure is noted and the
      // remaining cases still run.
      read(c.args);
      ADD_FAILURE() << first << ": accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), c.message) << first;
    }
  }
}

}  // namespace
}  // namespace cli
