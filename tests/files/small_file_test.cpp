// The bounded read: a regular file up to the bound is read whole, whatever size it tells;
// anything else is refused with its reason, and only a missing file is "missing".
#include "hosts/files/small_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "headless/temp_dir.h"

namespace files {
namespace {

using Outcome = SmallFile::Outcome;

TEST(SmallFile, ReadsARegularFileUpToTheBound) {
  headless_test::TempDir dir;
  const std::filesystem::path file = dir.path() / "f";
  constexpr std::size_t kBound = 16;
  struct Case {
    std::size_t size;
    Outcome outcome;
  };
  for (const Case c :
       {Case{0, Outcome::read}, Case{kBound, Outcome::read}, Case{kBound + 1, Outcome::refused}}) {
    const std::string text(c.size, 'x');
    std::ofstream(file, std::ios::binary) << text;
    const SmallFile read = read_small_file(file, kBound);
    EXPECT_EQ(read.outcome, c.outcome) << c.size;
    if (c.outcome == Outcome::read) {
      EXPECT_EQ(read.text, text);
    } else {
      EXPECT_EQ(read.reason, "it is larger than 16 bytes");
    }
  }
}

TEST(SmallFile, AFileThatTellsNoSizeIsStillBounded) {
  // Files under /proc say they hold 0 bytes; the read itself stops past the bound.
  const SmallFile whole = read_small_file("/proc/self/status");
  ASSERT_EQ(whole.outcome, Outcome::read) << whole.reason;
  EXPECT_NE(whole.text.find("Name:"), std::string::npos);
  const SmallFile cut = read_small_file("/proc/self/status", 8);
  EXPECT_EQ(cut.outcome, Outcome::refused);
  EXPECT_TRUE(cut.text.empty());
}

TEST(SmallFile, OnlyNothingAtThePathIsMissing) {
  headless_test::TempDir dir;
  std::ofstream(dir.path() / "file") << "x";
  EXPECT_EQ(read_small_file(dir.path() / "none").outcome, Outcome::missing);
  const SmallFile below_a_file = read_small_file(dir.path() / "file" / "none");
  EXPECT_EQ(below_a_file.outcome, Outcome::refused);
  EXPECT_EQ(below_a_file.reason, "Not a directory");
  EXPECT_EQ(read_small_file(dir.path()).reason, "it is a folder");
  EXPECT_EQ(read_small_file("/dev/null").reason, "it is not a regular file");
}

}  // namespace
}  // namespace files
