// The user's copies of addresses: where they live, their names, a copy told apart from
// another address's, and a copy written whole or not at all.
#include "hosts/fetch/copy_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/temp_dir.h"

namespace fetch {
namespace {

namespace fs = std::filesystem;

// The SHA-256 in the CopyName test belongs to this exact text, so changing a letter here means a
// new digest there.
constexpr char kAddress[] = "https://celestrak.org/NORAD/elements/gp.php?GROUP=stations&FORMAT=tle";
constexpr char kOtherAddress[] =
    "https://celestrak.org/NORAD/elements/gp.php?GROUP=visual&FORMAT=tle";

// Gives the raw file with its header line, where take_copy gives only the text after it. A missing
// file reads as empty.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes past CopyWriter, so a test can lay down any bytes, damaged headers too. The folder must
// exist; the stream closes at the end of the statement, so the file is complete on return.
void put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Shows leftovers as well as copies, which is how the tests notice a partial file left behind. The
// order is whatever the file system gives, so compare only counts or a single name.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Everything read_copy hands on, and how.
struct Taken {
  CopyRead read;
  std::string text;
  // Counts the calls, so a test can tell a text handed on in parts from one handed on whole.
  int pieces = 0;
};

// The callback returns true each time, which asks for the next piece until the text ends.
Taken take_copy(const fs::path& path, std::string_view address) {
  Taken taken;
  taken.read = read_copy(path, address, [&taken](std::string_view piece) {
    taken.text += piece;
    ++taken.pieces;
    return true;
  });
  return taken;
}

TEST(CopyFolder, IsXdgCacheHomesOrElseUnderHome) {
  struct Case {
    std::optional<std::string> cache_home;
    std::optional<std::string> home;
    std::optional<fs::path> folder;
  };
  // XDG_CACHE_HOME wins when it is absolute, even without a home. An empty or relative one falls
  // back on the home, and an empty home counts as unset, so the last case has no folder at all.
  const Case cases[] = {
      {"/c", "/h", fs::path("/c/znq41")},
      {"c", "/h", fs::path("/h/.cache/znq41")},  // a relative one counts as unset
      {"", "/h", fs::path("/h/.cache/znq41")},
      {std::nullopt, "/h", fs::path("/h/.cache/znq41")},
      {"/c", std::nullopt, fs::path("/c/znq41")},
      {std::nullopt, std::nullopt, std::nullopt},
      {"relative", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cache_folder(c.cache_home, c.home), c.folder)
        << c.cache_home.value_or("(unset)") << " " << c.home.value_or("(unset)");
  }
}

// The digest is written out because the name must stay the same between runs: with another name,
// copies already on disk would not be found.
TEST(CopyName, IsTheAddressesSha256AndTellsAddressesApart) {
  EXPECT_EQ(copy_name(kAddress),
            "de254846028e44d37efacdc602a555385aed4c5c2907a4c1ee4ae2135014a989.tle");
  // Addresses that differ in a letter's case, a query or a slash are other addresses.
  const std::vector<std::string> addresses = {
      kAddress,
      kOtherAddress,
      "https://celestrak.org/NORAD/elements/gp.php?group=stations&FORMAT=tle",
      "http://celestrak.org/NORAD/elements/gp.php?GROUP=stations&FORMAT=tle",
      "http://127.0.0.1/",
      "http://127.0.0.1"};
  // Starting j after i compares each pair once and never an address with itself, 15 pairs for the
  // six.
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    for (std::size_t j = i + 1; j < addresses.size(); ++j) {
      EXPECT_NE(copy_name(addresses[i]), copy_name(addresses[j]))
          << addresses[i] << " " << addresses[j];
    }
  }
}

TEST(CopyWriter, NothingIsAtTheNameUntilTheWholeIsKept) {
  headless_test::TempDir dir;
  const fs::path folder = dir.path() / "cache" / "znq41";  // neither there yet
  const fs::path copy = folder / copy_name(kAddress);
  {
    // The inner scope ends the writer's life before the folder is looked at, so anything its
    // destructor should clear away is gone by then.
    CopyWriter writer(folder, kAddress);
    EXPECT_EQ(writer.path(), copy);
    EXPECT_FALSE(fs::exists(dir.path() / "cache"));  // nothing made before a byte comes
    writer.write("ISS (ZARYA)\n");
    writer.write("1 25544U ...\n");
    // The bytes written so far must be under some other name; a reader looking now finds no copy
    // rather than half of one.
    EXPECT_FALSE(fs::exists(copy));
    ASSERT_TRUE(writer.keep()) << writer.reason();
    EXPECT_EQ(writer.reason(), "");
  }
  EXPECT_EQ(contents(copy), copy_header(kAddress) + "ISS (ZARYA)\n1 25544U ...\n");
  // The copy is the only entry, so keeping it left no partial file beside it.
  EXPECT_EQ(names_in(folder), std::vector<std::string>{copy.filename().string()});

  // A second copy replaces the first only when it is whole: until then the first is read.
  CopyWriter writer(folder, kAddress);
  writer.write("NOAA 15\n");
  EXPECT_EQ(take_copy(copy, kAddress).text, "ISS (ZARYA)\n1 25544U ...\n");
  ASSERT_TRUE(writer.keep()) << writer.reason();
  EXPECT_EQ(take_copy(copy, kAddress).text, "NOAA 15\n");
  EXPECT_EQ(names_in(folder).size(), 1U);
}

TEST(CopyWriter, OneNotKeptLeavesTheCacheAsItWas) {
  headless_test::TempDir dir;
  const fs::path folder = dir.path() / "cache" / "znq41";
  {
    // Neither keep nor discard is called, so the clearing up is left to the destructor.
    CopyWriter dropped(folder, kAddress);
    dropped.write("half a catalogue");
    EXPECT_TRUE(fs::is_directory(folder));
  }
  EXPECT_FALSE(fs::exists(dir.path() / "cache"));  // the folders it made go too

  // This time the folder is there beforehand, so it has to stay, with the old copy in it.
  fs::create_directories(folder);
  const fs::path copy = folder / copy_name(kAddress);
  put(copy, copy_header(kAddress) + "the old text\n");
  // The first round calls discard and is then destroyed as well, the second is only destroyed;
  // both must leave the old copy alone.
  for (const bool explicitly : {true, false}) {
    CopyWriter writer(folder, kAddress);
    writer.write("a text refused");
    if (explicitly) writer.discard();
  }
  EXPECT_EQ(take_copy(copy, kAddress).text, "the old text\n");
  EXPECT_EQ(names_in(folder).size(), 1U);
}

TEST(CopyWriter, TwoAtOnceEachKeepAWholeCopy) {
  headless_test::TempDir dir;
  // Both writers aim at the same final name. Their unfinished files must be separate, or the two
  // texts would mix; the last one kept wins.
  CopyWriter first(dir.path(), kAddress);
  CopyWriter second(dir.path(), kAddress);
  first.write("first\n");
  second.write("second\n");
  ASSERT_TRUE(first.keep()) << first.reason();
  // The second writer already holds bytes here, and none of them may show in the first one's copy.
  EXPECT_EQ(take_copy(first.path(), kAddress).text, "first\n");
  ASSERT_TRUE(second.keep()) << second.reason();
  EXPECT_EQ(take_copy(first.path(), kAddress).text, "second\n");
  EXPECT_EQ(names_in(dir.path()).size(), 1U);
}

TEST(CopyWriter, ALinkAtTheNameIsReplacedNeverWrittenThrough) {
  headless_test::TempDir dir;
  const fs::path target = dir.path() / "elsewhere.txt";
  put(target, "the user's own\n");
  const fs::path folder = dir.path() / "cache";
  fs::create_directories(folder);
  const fs::path copy = folder / copy_name(kAddress);
  fs::create_symlink(target, copy);
  EXPECT_EQ(copy_age_s(copy, 0.0), std::nullopt);  // a link is no copy
  CopyWriter writer(folder, kAddress);
  writer.write("sets\n");
  // Keeping must replace the link itself. Writing through it would overwrite the file it points
  // to, which is checked last.
  ASSERT_TRUE(writer.keep()) << writer.reason();
  EXPECT_FALSE(fs::is_symlink(copy));
  EXPECT_EQ(take_copy(copy, kAddress).text, "sets\n");
  EXPECT_EQ(contents(target), "the user's own\n");
}

TEST(CopyWriter, AFolderThatCannotBeMadeCostsItsReasonOnly) {
  headless_test::TempDir dir;
  put(dir.path() / "znq41", "a file where the folder would be");
  CopyWriter writer(dir.path() / "znq41", kAddress);
  // A write reports nothing itself: the failure waits until keep returns false. The second write
  // must not replace the first reason.
  writer.write("sets\n");
  writer.write("more\n");
  EXPECT_FALSE(writer.keep());
  // The words after the colon come from the system and may differ, so only the beginning is
  // compared.
  EXPECT_EQ(
      writer.reason().rfind("cannot make the folder " + (dir.path() / "znq41").string() + ": ", 0),
      0U)
      << writer.reason();
  EXPECT_EQ(contents(dir.path() / "znq41"), "a file where the folder would be");
  EXPECT_EQ(names_in(dir.path()).size(), 1U);
}

TEST(ReadCopy, HandsOnTheTextOfTheAddressesCopyOnly) {
  headless_test::TempDir dir;
  const fs::path copy = dir.path() / copy_name(kAddress);
  // Longer than a piece, so the first line and the text are split across pieces.
  const std::string text(200000, '\n');
  // The text is nothing but line ends, so the header must stop at the first one and every later
  // one must be handed on.
  put(copy, copy_header(kAddress) + text);
  const Taken taken = take_copy(copy, kAddress);
  EXPECT_EQ(taken.read, CopyRead::read);
  EXPECT_EQ(taken.text, text);
  EXPECT_GT(taken.pieces, 1);

  // Another address's copy under this name (two addresses of one hash, or a file put there
  // by hand): no copy of this one, and nothing of it handed on.
  struct Case {
    const char* what;
    std::string file;
  };
  // The second case would pass a comparison that stopped at the end of the wanted address, so the
  // whole first line has to match. Even an empty file counts as another address's copy, not as an
  // unreadable one.
  const Case others[] = {
      {"another address", copy_header(kOtherAddress) + "sets\n"},
      {"an address that begins as this one",
       copy_header(std::string(kAddress) + "&x=1") + "sets\n"},
      {"its first line cut short", copy_header(kAddress).substr(0, 30)},
      {"no first line", "ISS (ZARYA)\n"},
      {"empty", ""},
  };
  for (const Case& c : others) {
    put(copy, c.file);
    const Taken other = take_copy(copy, kAddress);
    EXPECT_EQ(other.read, CopyRead::other_address) << c.what;
    EXPECT_EQ(other.text, "") << c.what;
  }
  put(copy, copy_header(kAddress));
  EXPECT_EQ(take_copy(copy, kAddress).read, CopyRead::read);  // an empty text is a text
  EXPECT_EQ(take_copy(dir.path() / "none.tle", kAddress).read, CopyRead::missing);
  // A folder at the path exists but cannot be read as a file, which is told apart from nothing
  // being there.
  EXPECT_EQ(take_copy(dir.path(), kAddress).read, CopyRead::unreadable);
}

TEST(ReadCopy, StopsWhenTheReaderSaysSo) {
  headless_test::TempDir dir;
  const fs::path copy = dir.path() / copy_name(kAddress);
  put(copy, copy_header(kAddress) + std::string(300000, 'x'));
  int pieces = 0;
  // The callback returns true at the first piece (1 < 2) and false at the second, and must not be
  // called again. Stopping early is the reader's choice, so the result is still read.
  EXPECT_EQ(read_copy(copy, kAddress, [&pieces](std::string_view) { return ++pieces < 2; }),
            CopyRead::read);
  EXPECT_EQ(pieces, 2);
}

TEST(CopyAge, IsTheTimeSinceItWasWritten) {
  headless_test::TempDir dir;
  const fs::path copy = dir.path() / "copy.tle";
  put(copy, "x");
  // The first entry is the access time, the second the modification time, which alone has the half
  // second. 1000007200.5 - 1000000000.5 = 7200 therefore fails if the wrong time is used or the
  // fraction is dropped.
  const struct timespec written[2] = {{1000000000, 0}, {1000000000, 500000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), written, 0), 0);
  EXPECT_NEAR(copy_age_s(copy, 1000007200.5).value_or(-1), 7200.0, 1e-6);
  // A copy newer than the clock gives a negative age, not zero. The fallback of 1 makes a missing
  // age fail the check.
  EXPECT_NEAR(copy_age_s(copy, 1000000000.0).value_or(1), -0.5, 1e-6);
  EXPECT_EQ(copy_age_s(dir.path() / "none.tle", 0.0), std::nullopt);
  EXPECT_EQ(copy_age_s(dir.path(), 0.0), std::nullopt);
}

TEST(CopyAge, IsSaidInMinutesHoursOrDays) {
  struct Case {
    double age_s;
    const char* text;
  };
  // Minutes are cut, not rounded: 1530 seconds are 25.5 minutes and read as 25. From one hour on
  // there is one decimal, and days take over at 48 hours, so 47.9 hours is still said in hours.
  const Case cases[] = {
      {-30.0, "less than a minute ago"}, {0.0, "less than a minute ago"},
      {59.9, "less than a minute ago"},  {60.0, "1 minute ago"},
      {119.9, "1 minute ago"},           {25 * 60.0 + 30, "25 minutes ago"},
      {3599.0, "59 minutes ago"},        {3600.0, "1.0 hours ago"},
      {3.2 * 3600, "3.2 hours ago"},     {47.9 * 3600, "47.9 hours ago"},
      {48 * 3600.0, "2.0 days ago"},     {4.5 * 86400, "4.5 days ago"},
  };
  // A negative age, from a clock set back, falls in with the shortest wording.
  for (const Case& c : cases) EXPECT_EQ(age_text(c.age_s), c.text) << c.age_s;
}

}  // namespace
}  // namespace fetch
