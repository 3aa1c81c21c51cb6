/*
 * Checks how the runner's command line becomes an Options value. Each test hands an argument list
 * to a small parse helper; accepted lists are judged by the fields they set, and refused ones by
 * the UsageError thrown and, in places, its wording. The help text is searched for the words a
 * user may type.
 */
#include "hosts/headless/options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace headless {
namespace {

// Taking a vector lets a test pass a braced list, even an empty one. The views point at string
// literals, so they stay valid after the call.
Options parse(std::vector<std::string_view> args) {
  return parse_options(args);
}

TEST(Options, NoArgumentsMeansRealTimeAndStandardInput) {
  const Options options = parse({});
  EXPECT_FALSE(options.now);
  EXPECT_FALSE(options.keys_path);
  EXPECT_FALSE(options.out_dir);
  EXPECT_FALSE(options.help);
}

TEST(Options, ReadsEveryOptionInBothForms) {
  const Options options = parse({"--now", "2024-03-07T14:37:05", "--keys=k.txt", "--out", "o",
                                 "--trace", "t.csv", "--state=s.txt", "--passes", "p.csv"});
  ASSERT_TRUE(options.now);
  // Day 0 is 1899-12-30: 2024-01-01 is 45292, and 66 days later is 45358. The time of day is held
  // apart, here 52625 s or 5262500 centiseconds.
  EXPECT_EQ(options.now->day_serial, 45358);
  EXPECT_EQ(options.now->centiseconds, (14 * 3600 + 37 * 60 + 5) * 100);
  EXPECT_EQ(options.keys_path, "k.txt");
  EXPECT_EQ(options.out_dir, "o");
  EXPECT_EQ(options.trace_path, "t.csv");
  EXPECT_EQ(options.state_path, "s.txt");
  EXPECT_EQ(options.passes_path, "p.csv");
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_TRUE(parse({"--version"}).version);
  EXPECT_NE(usage_text().find("--passes"), std::string::npos);
  const Options object = parse({"--elements", "e.tle", "--object=ISS (ZARYA)"});
  EXPECT_EQ(object.elements_path, "e.tle");
  EXPECT_EQ(object.object, "ISS (ZARYA)");
  EXPECT_FALSE(object.refresh);
  // The scheme in capitals still counts as an address to fetch, and the text is kept as typed.
  // With --refresh first, its need for an address can't be judged until the whole line is read.
  const Options fetched = parse({"--refresh", "--elements=HTTP://127.0.0.1:8041/sets.tle"});
  EXPECT_EQ(fetched.elements_path, "HTTP://127.0.0.1:8041/sets.tle");
  EXPECT_TRUE(fetched.refresh);
}

TEST(Options, RefusesWhatItCannotFollow) {
  // Each row has one fault. 2024-02-30 has the right form but is no real day, and --help=yes gives
  // a value to an option that takes none.
  const std::vector<std::vector<std::string_view>> bad = {
      {"--frobnicate"},
      {"keys.txt"},
      {"--keys"},
      {"--now", "yesterday"},
      {"--now=2024-02-30T00:00:00"},
      {"--out="},
      {"--passes="},
      {"--passes"},
      {"--help=yes"},
      {"--version=1"},
      {"-k", "x"},
      {"--elements="},
      {"--elements", "e.tle", "--object="},
      {"--object", "25544"},  // nothing to choose from
      {"--refresh"},          // nothing to fetch
      {"--elements", "e.tle", "--refresh"},
      {"--elements", "http://127.0.0.1/e.tle", "--refresh=yes"},
  };
  for (const auto& args : bad) {
    EXPECT_THROW(parse(args), UsageError) << args.front();
  }
  try {
    parse({"--now", "noon"});
  } catch (const UsageError& error) {
    // A refused time must tell the user the form to type.
    EXPECT_NE(std::string(error.what()).find("YYYY-MM-DDTHH:MM:SS"), std::string::npos);
  }
}

// The runner's own options have the faults of every option, in the same words.
TEST(Options, ItsOwnOptionsAreRefusedAsTheSharedOnesAre) {
  const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
      {{"--trace"}, "--trace needs a value"},
      {{"--state="}, "--state was given an empty value"},
  };
  for (const auto& [args, message] : cases) {
    try {
      parse(args);
      ADD_FAILURE() << args.front() << ": accepted";
    } catch (const UsageError& error) {
      // The message is a std::string, so this compares the whole text and not two pointers.
      EXPECT_EQ(error.what(), message);
    }
  }
}

TEST(Options, HelpNamesEveryOptionAndKeyScriptToken) {
  const std::string help = usage_text();
  // The list is kept by hand: a new option or script token is checked here once its word is added.
  for (const char* word :
       {"--now",      "--keys",     "--out",       "--trace",      "--state", "--passes",
        "--elements", "--object",   "--help",      "--version",    "{enter}", "{up}",
        "{down}",     "{left}",     "{right}",     "{bs}",         "{esc}",   "{lbrace}",
        "{wait S}",   "{cycles N}", "{snap NAME}", "{locks 0xNN}", "{stop}",  "--refresh"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace headless
