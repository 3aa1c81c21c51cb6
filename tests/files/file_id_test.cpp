// Two spellings of one file name one file, whether it exists yet or not; a character
// device may be shared.
#include "hosts/files/file_id.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "headless/temp_dir.h"

namespace files {
namespace {

TEST(FileId, SpellingsOfOneFileAreTheSameFile) {
  headless_test::TempDir temp;
  const std::filesystem::path& dir = temp.path();
  std::filesystem::create_directory(dir / "sub");
  std::ofstream(dir / "file") << "x";
  std::filesystem::create_symlink(dir / "file", dir / "link");
  std::filesystem::create_hard_link(dir / "file", dir / "hard");
  std::filesystem::create_directory_symlink(dir / "sub", dir / "sublink");
  struct Case {
    std::filesystem::path a, b;
    bool same;
  };
  const Case cases[] = {
      {dir / "file", dir / "./file", true},
      {dir / "file", dir / "sub/../file", true},
      {dir / "file", dir / "link", true},
      {dir / "file", dir / "hard", true},
      {dir / "new", dir / "./new", true},  // not made yet
      {dir / "sub/new", dir / "sublink/new", true},
      {dir / "a/b/new", dir / "a/./b/new", true},  // nor its folders
      {dir / "file", dir / "new", false},
      {dir / "sub/new", dir / "new", false},
      {dir / "file", dir / "sub", false},
      {"/dev/null", "/dev/null", false},  // a device: no loss in sharing it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(same_file(file_id(c.a), file_id(c.b)), c.same) << c.a << " and " << c.b;
  }
}

TEST(FileId, AnOpenFileIsTheFileItsPathNames) {
  headless_test::TempDir temp;
  const std::filesystem::path path = temp.path() / "file";
  std::ofstream(path) << "x";
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  const std::optional<FileId> open = file_id(fd);
  ::close(fd);
  ASSERT_TRUE(open);
  EXPECT_TRUE(same_file(*open, file_id(path)));
  EXPECT_FALSE(file_id(fd));  // closed
}

}  // namespace
}  // namespace files
