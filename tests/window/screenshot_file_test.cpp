// Where screenshots go: the desktop's pictures folder, then ~/Pictures, then here; named by
// the time, never over an earlier one.
#include "hosts/sdl/screenshot_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>

#include "headless/temp_dir.h"
#include "platform/basic_date.h"

namespace sdl {
namespace {

// The parser gets the text and the home folder as plain arguments, so the rules are checked
// without reading a real home. It gives nullopt whenever no line yields a usable folder.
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
      {"XDG_PICTURES_DIR = \"$HOME/My \\\"Pics\\\" \\\\ 2\"\n", "/home/ann/My \"Pics\" \\ 2"},
      {"XDG_PICTURES_DIR=\"/srv/$HOME/x\" # trailing words\r\n",
       "/srv/$HOME/x"},  // only at the start
      {"#XDG_PICTURES_DIR=\"/srv/commented\"\n", none},
      {"XDG_PICTURES_DIR=\"$HOMEX/x\"\n", none},
      {"XDG_PICTURES_DIR=\"\\$HOME/x\"\n", none},  // an escaped $ is no variable
      {"XDG_PICTURES_DIR=\"/srv/unclosed\n", none},
      {"XDG_PICTURES_DIRS=\"/srv/other\"\n", none},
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

// One setting is changed step by step, so each expectation depends on the assignments above it.
// The list is in order of preference and ends with "." even when nothing is set.
TEST(PicturesFolder, TriesTheEnvironmentThenUserDirsThenPicturesThenHere) {
  PicturesSetting setting;
  EXPECT_EQ(pictures_folders(setting), std::vector<std::filesystem::path>{"."});
  setting.home = "/home/ann";
  EXPECT_EQ(pictures_folders(setting),
            (std::vector<std::filesystem::path>{"/home/ann/Pictures", "."}));
  // The $HOME in this text is filled in from setting.home, which gives /home/ann/Bilder. The
  // environment's folder still comes before it.
  setting.user_dirs = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  setting.xdg_pictures_dir = "/tmp/shots";
  EXPECT_EQ(pictures_folders(setting),
            (std::vector<std::filesystem::path>{"/tmp/shots", "/home/ann/Bilder",
                                                "/home/ann/Pictures", "."}));
  // The user-dirs text set above is still there, but its $HOME can no longer be filled in, so that
  // entry drops out together with the home folder's Pictures.
  setting.home = "";  // set but empty: no home folder at all
  setting.xdg_pictures_dir = "";
  EXPECT_EQ(pictures_folders(setting), std::vector<std::filesystem::path>{"."});
}

TEST(ScreenshotName, TellsTheLocalDateAndTimeToTheSecond) {
  const std::int32_t day = platform::serial_from_date(2026, 3, 7);
  EXPECT_EQ(screenshot_stem({day, 0}), "znq41-20260307-000000");
  // The time is in hundredths of a second since midnight. This one is 5262599, or 14:37:05.99, and
  // the name must say 143705: the fraction is cut off, not rounded up.
  EXPECT_EQ(screenshot_stem({day, ((14 * 60 + 37) * 60 + 5) * 100 + 99}), "znq41-20260307-143705");
  // 8639999 is the last hundredth of a day (24 * 60 * 60 * 100 - 1). Rounding here would run over
  // into a time or date that is wrong.
  EXPECT_EQ(screenshot_stem({platform::serial_from_date(1999, 12, 31), 8639999}),
            "znq41-19991231-235959");
}

TEST(ScreenshotName, TakesTheNextFreeSuffixAndNeverWritesThroughALink) {
  headless_test::TempDir dir;
  // Each call leaves its picture in the folder, so the next call finds that name taken. The order
  // of the calls below therefore matters.
  const auto make = [&dir] {
    NewPicture picture = make_free_png(dir.path(), "shot");
    EXPECT_TRUE(picture.file) << picture.path << ": " << picture.error;
    return picture.path.filename().string();
  };
  EXPECT_EQ(make(), "shot.png");
  EXPECT_EQ(make(), "shot-2.png");
  const std::filesystem::path victim = dir.path() / "victim.png";
  // The link's target does not exist, so a check that follows links would take shot-3.png for
  // free, and writing there would create victim.png. The name has to count as taken.
  std::filesystem::create_symlink(victim, dir.path() / "shot-3.png");  // dangling
  // This takes a name ahead of its turn: the next picture gets 4, and the one after must step over
  // 5 to 6.
  std::ofstream(dir.path() / "shot-5.png") << "x";
  EXPECT_EQ(make(), "shot-4.png");
  EXPECT_EQ(make(), "shot-6.png");
  EXPECT_FALSE(std::filesystem::exists(victim));
  // In a folder that does not exist no suffix can help, so the search must end with no file
  // instead of trying on.
  EXPECT_FALSE(make_free_png(dir.path() / "missing", "shot").file);
}

// A settings file that is not a small regular file costs one message and is not read; the
// pictures folder is then looked for without it. A FIFO must not block the window.
TEST(PicturesSettingFile, OnlyASmallRegularFileIsRead) {
  headless_test::TempDir dir;
  const std::filesystem::path file = dir.path() / "user-dirs.dirs";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::optional<std::string> text;
  };
  const std::string setting = "XDG_PICTURES_DIR=\"/srv/pics\"\n";
  const Case cases[] = {
      {"a small file", [&] { std::ofstream(file) << setting; }, setting},
      {"a folder", [&] { std::filesystem::create_directory(file); }, std::nullopt},
      {"/dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }, std::nullopt},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, std::nullopt},
      {"a huge file",
       [&] {
         // The file begins with a valid setting, so it is its size (1 << 30 bytes, 1 GiB) that
         // must get it refused, not its text. Resizing reaches that size without writing the data
         // out.
         std::ofstream(file) << setting;
         std::filesystem::resize_file(file, 1 << 30);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(file);
    c.make();
    std::ostringstream messages;
    // The read runs on a thread of its own so that one that blocks, as opening a FIFO can, shows
    // up as a timeout and not as a hung test. It holds messages by reference, so it must finish
    // before messages goes out of scope.
    auto read = std::async(std::launch::async, [&] { return read_user_dirs(file, messages); });
    if (read.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
      ADD_FAILURE() << c.what << ": the read blocked";
      const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);  // lets it go on
      read.wait();
      ::close(writer);
      continue;
    }
    // get() waits for the thread to end, and only then may messages be read below without a race.
    EXPECT_EQ(read.get(), c.text) << c.what;
    const std::string said = messages.str();
    if (c.text) {
      EXPECT_EQ(said, "") << c.what;
    } else {
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
      EXPECT_NE(said.find(file.string()), std::string::npos) << said;
    }
  }
  std::filesystem::remove_all(file);
  std::ostringstream messages;
  EXPECT_EQ(read_user_dirs(file, messages), std::nullopt);  // missing: no setting, no message
  EXPECT_EQ(messages.str(), "");
}

TEST(PicturesSettingFile, LivesInTheConfigFolder) {
  EXPECT_EQ(user_dirs_path("/cfg", "/home/ann"), "/cfg/user-dirs.dirs");
  // An empty config folder counts as unset, so the home folder's .config is used. With neither
  // folder known there is no path at all.
  EXPECT_EQ(user_dirs_path("", "/home/ann"), "/home/ann/.config/user-dirs.dirs");
  EXPECT_EQ(user_dirs_path(std::nullopt, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace sdl
