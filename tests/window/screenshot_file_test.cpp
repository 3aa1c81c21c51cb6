// Where screenshots go: the desktop's pictures folder, then ~/Pictures, then here; named by
// the time, never over an earlier one.
#include "hosts/sdl/screenshot_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "headless/temp_dir.h"
#include "platform/basic_date.h"

namespace sdl {
namespace {

TEST(PicturesFolder, UserDirsGivesThePicturesEntry) {
  struct Case {
    const char* text;
    std::optional<std::filesystem::path> dir;
  };
  const std::nullopt_t none = std::nullopt;
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/Bilder\"  \n",
       "/home/ann/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/pics\"", "/srv/pics"},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/ann/b"},  // last wins
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", none},  // the home folder itself means none
      {"XDG_PICTURES_DIR=\"$HOME\"\n", none},
      {"XDG_PICTURES_DIR=\"relative/dir\"\n", none},
      {"XDG_PICTURES_DIR=$HOME/Pictures\n", none},  // unquoted: not the file's format
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", none},
      {"", none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictures_dir_from_user_dirs(c.text, "/home/ann"), c.dir) << c.text;
  }
}

TEST(PicturesFolder, TriesTheEnvironmentThenUserDirsThenPicturesThenHere) {
  PicturesSetting setting;
  EXPECT_EQ(pictures_folders(setting), std::vector<std::filesystem::path>{"."});
  setting.home = "/home/ann";
  EXPECT_EQ(pictures_folders(setting),
            (std::vector<std::filesystem::path>{"/home/ann/Pictures", "."}));
  setting.user_dirs = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  setting.xdg_pictures_dir = "/tmp/shots";
  EXPECT_EQ(pictures_folders(setting),
            (std::vector<std::filesystem::path>{"/tmp/shots", "/home/ann/Bilder",
                                                "/home/ann/Pictures", "."}));
  setting.home = "";  // set but empty: no home folder at all
  setting.xdg_pictures_dir = "";
  EXPECT_EQ(pictures_folders(setting), std::vector<std::filesystem::path>{"."});
}

TEST(ScreenshotName, TellsTheLocalDateAndTimeToTheSecond) {
  const std::int32_t day = platform::serial_from_date(2026, 3, 7);
  EXPECT_EQ(screenshot_stem({day, 0}), "znq41-20260307-000000");
  EXPECT_EQ(screenshot_stem({day, ((14 * 60 + 37) * 60 + 5) * 100 + 99}), "znq41-20260307-143705");
  EXPECT_EQ(screenshot_stem({platform::serial_from_date(1999, 12, 31), 8639999}),
            "znq41-19991231-235959");
}

TEST(ScreenshotName, TakesTheNextFreeSuffix) {
  headless_test::TempDir dir;
  EXPECT_EQ(free_png_path(dir.path(), "shot"), dir.path() / "shot.png");
  std::ofstream(dir.path() / "shot.png") << "x";
  EXPECT_EQ(free_png_path(dir.path(), "shot"), dir.path() / "shot-2.png");
  std::ofstream(dir.path() / "shot-2.png") << "x";
  std::ofstream(dir.path() / "shot-4.png") << "x";
  EXPECT_EQ(free_png_path(dir.path(), "shot"), dir.path() / "shot-3.png");
}

}  // namespace
}  // namespace sdl
