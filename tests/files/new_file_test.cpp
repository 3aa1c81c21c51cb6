// Made files never go through a link at their name; a new name is only taken when free.
#include "hosts/files/new_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "headless/temp_dir.h"

namespace files {
namespace {

TEST(NewFile, ALinkAtTheNameIsNeverWrittenThrough) {
  headless_test::TempDir dir;
  const std::filesystem::path target = dir.path() / "target";
  const std::filesystem::path link = dir.path() / "link";
  std::filesystem::create_symlink(target, link);  // dangling
  for (const Creation creation : {Creation::replace, Creation::new_name}) {
    errno = 0;
    EXPECT_FALSE(open_new_file(link, creation));
    EXPECT_EQ(errno, creation == Creation::replace ? ELOOP : EEXIST);
  }
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(open_failure_reason(ELOOP), "it is a symbolic link, which is not followed");

  std::ofstream(target) << "kept";  // a link to a file there: the file is not emptied
  EXPECT_FALSE(open_new_file(link, Creation::replace));
  EXPECT_EQ(std::filesystem::file_size(target), 4u);
}

TEST(NewFile, ReplaceEmptiesAFileAndNewNameLeavesItAlone) {
  headless_test::TempDir dir;
  const std::filesystem::path path = dir.path() / "file";
  EXPECT_TRUE(open_new_file(path, Creation::new_name));
  std::ofstream(path) << "old";
  errno = 0;
  EXPECT_FALSE(open_new_file(path, Creation::new_name));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(std::filesystem::file_size(path), 3u);
  EXPECT_TRUE(open_new_file(path, Creation::replace));
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

}  // namespace
}  // namespace files
