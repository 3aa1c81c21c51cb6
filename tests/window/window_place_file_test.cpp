// The remembered window place: read back as written, anything else in the file ignored
// with one message, and always replaced whole; a link at its name never is.
#include "hosts/sdl/window_place_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "headless/temp_dir.h"

namespace sdl {
namespace {

// Checks the window place as text, then the path it is kept under, then loading and saving on a
// real disk. Parsing gives a variant, either a WindowPlace or the reason for refusing; loading
// wraps that with a message stream and two flags, one for having reported something and one for
// leaving what is at the path alone. Saving returns success and fills in a reason when it fails.
// Each disk test works in its own temporary folder. The place shared here has a negative x and
// full screen on, so a lost sign or flag would show.
const WindowPlace kPlace{{-12, 40, 936, 702}, true};

TEST(WindowPlaceFile, WhatIsWrittenReadsBackAndHandEditsAreTaken) {
  const auto written = parse_window_place(format_window_place(kPlace));
  // The streamed std::get runs only when the assertion fails, which is when the variant does hold
  // the string.
  ASSERT_TRUE(std::holds_alternative<WindowPlace>(written)) << std::get<std::string>(written);
  EXPECT_EQ(std::get<WindowPlace>(written), kPlace);

  // One text with several liberties at once: a comment with a CR LF ending, a blank line, spaces
  // before the name and around the equals sign, the names in another order, and no newline at the
  // end.
  const auto edited =
      parse_window_place("# by hand\r\n\n  y = 5\nx=7\nfullscreen=0\nheight=600\nwidth=800");
  ASSERT_TRUE(std::holds_alternative<WindowPlace>(edited)) << std::get<std::string>(edited);
  EXPECT_EQ(std::get<WindowPlace>(edited), (WindowPlace{{7, 5, 800, 600}, false}));
}

TEST(WindowPlaceFile, AnythingElseIsRefusedWithItsReason) {
  const std::string good = format_window_place(kPlace);
  struct Case {
    std::string text, reason;
  };
  const Case cases[] = {
      {"", "it gives no width"},
      {good.substr(0, good.find("y=")), "it gives no y"},  // cut short
      {good.substr(0, good.size() - 2), "line 6 has no whole number in range"},
      {good + "colour=red\n", "line 7 is not a width, height, x, y or fullscreen"},
      {"\x7f"
       "ELF\x02\x01\x01",
       "line 1 is not a width, height, x, y or fullscreen"},
      {good + "x=99999999999\n", "line 7 has no whole number in range"},
      {good + "x=2097152\n", "line 7 has no whole number in range"},
      {good + "x=12px\n", "line 7 has no whole number in range"},
      {good + "width=0\n", "it gives no size"},
      {good + "fullscreen=2\n", "fullscreen is neither 0 nor 1"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_window_place(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed), c.reason) << c.text;
  }
}

TEST(WindowPlaceFile, LivesInTheConfigFolder) {
  EXPECT_EQ(window_place_path("/c", "/h"), "/c/znq41/window");
  EXPECT_EQ(window_place_path("", "/h"), "/h/.config/znq41/window");
  // A relative config folder is passed over like an empty one, and the home folder is used
  // instead.
  EXPECT_EQ(window_place_path("relative", "/h"), "/h/.config/znq41/window");
  // With neither folder known there is no path at all, not a relative one.
  EXPECT_EQ(window_place_path(std::nullopt, std::nullopt), std::nullopt);
}

TEST(WindowPlaceFile, AFileThatCannotBeUsedCostsOneLineAndOnlyOursIsReplaced) {
  headless_test::TempDir dir;
  const std::filesystem::path path = dir.path() / "window";
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path&);
    // reported means that one line was written to the stream; kept means that whatever is at the
    // path must not be replaced by a later save.
    bool reported, kept;
  };
  // A missing file is the ordinary first start and stays silent. Empty and huge files are reported
  // but may be replaced, while a folder or a link is reported and kept. /dev/zero never comes to
  // an end, so a load that read through the link to the end would not return.
  const Case cases[] = {
      {"missing", [](const std::filesystem::path&) {}, false, false},
      {"empty", [](const std::filesystem::path& p) { std::ofstream{p}; }, true, false},
      {"huge",
       [](const std::filesystem::path& p) { std::ofstream(p) << std::string(100 * 1024, 'x'); },
       true, false},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       true, true},
      {"a link to /dev/zero",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
       true, true},
  };
  for (const Case& c : cases) {
    // Clears what the case before left, be it a file, a folder or a link; remove_all deletes a
    // link itself and not what it leads to.
    std::filesystem::remove_all(path);
    c.make(path);
    std::ostringstream messages;
    const LoadedPlace loaded = load_window_place(path, messages);
    EXPECT_FALSE(loaded.place) << c.what;
    EXPECT_EQ(loaded.reported, c.reported) << c.what;
    EXPECT_EQ(loaded.keep_what_is_there, c.kept) << c.what;
    const std::string text = messages.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.reported ? 1 : 0) << text;
  }
}

// Everything under `dir`, links not followed: each entry's name, what it is, and what it
// holds or leads to.
std::string what_is_in(const std::filesystem::path& dir) {
  std::string listing;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    listing += entry.path().lexically_relative(dir).string();
    // Must be asked first: the two checks below follow links, so a link to a file would be listed
    // with its target's text and not as a link.
    if (entry.is_symlink()) {
      listing += " -> " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      std::ostringstream text;
      text << std::ifstream(entry.path()).rdbuf();
      listing += ": " + text.str();
    } else if (entry.is_directory()) {
      listing += "/";
    }
    listing += '\n';
  }
  return listing;
}

TEST(WindowPlaceFile, ALinkIsLeftAsItIsWithOneLineWhereverItLeads) {
  headless_test::TempDir dir;
  const std::filesystem::path path = dir.path() / "window";
  const std::filesystem::path target = dir.path() / "elsewhere";
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& path, const std::filesystem::path& target);
    std::optional<WindowPlace> place;
    std::string message;  // after the name of the file
  };
  // The middle shared by the expected messages. The case of a link to itself starts with it
  // directly, as there is no target kind to name.
  const std::string left = ", left as it is: the window's size and place are ";
  const Case cases[] = {
      {"to a file with a place",
       [](const std::filesystem::path& p, const std::filesystem::path& t) {
         std::ofstream(t) << format_window_place(kPlace);
         std::filesystem::create_symlink(t, p);
       },
       kPlace, " to a file" + left + "read from it, not saved"},
      {"to a file with nonsense",
       [](const std::filesystem::path& p, const std::filesystem::path& t) {
         std::ofstream(t) << "colour=red\n";
         std::filesystem::create_symlink(t, p);
       },
       std::nullopt,
       " to a file" + left +
           "not used or saved: line 1 is not a width, height, x, y or fullscreen"},
      {"to nothing",
       [](const std::filesystem::path& p, const std::filesystem::path& t) {
         // The target was removed before the case was made, so this link dangles.
         std::filesystem::create_symlink(t, p);
       },
       std::nullopt, " to nothing" + left + "not saved"},
      {"to a folder",
       [](const std::filesystem::path& p, const std::filesystem::path& t) {
         std::filesystem::create_directory(t);
         std::filesystem::create_symlink(t, p);
       },
       std::nullopt, " to a folder" + left + "not used or saved"},
      {"to /dev/zero",
       [](const std::filesystem::path& p, const std::filesystem::path&) {
         std::filesystem::create_symlink("/dev/zero", p);
       },
       std::nullopt, " to something other than a file" + left + "not used or saved"},
      {"to itself",
       [](const std::filesystem::path& p, const std::filesystem::path&) {
         // The link holds just its own name, which resolves in its own folder back to itself, so
         // following it fails with ELOOP.
         std::filesystem::create_symlink(p.filename(), p);
       },
       std::nullopt, left + "not used or saved: " + std::strerror(ELOOP)},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(path);
    std::filesystem::remove_all(target);
    c.make(path, target);
    // Taken once the case is set up and compared after both the load and the save, so a change by
    // either one shows, in the link or in its target.
    const std::string before = what_is_in(dir.path());

    std::ostringstream messages;
    const LoadedPlace loaded = load_window_place(path, messages);
    EXPECT_EQ(loaded.place, c.place) << c.what;
    EXPECT_TRUE(loaded.reported) << c.what;
    // Holds even for the link that gives a usable place: it is read, but still not to be replaced.
    EXPECT_TRUE(loaded.keep_what_is_there) << c.what;
    EXPECT_EQ(messages.str(), "znq41: " + path.string() + " is a symbolic link" + c.message + "\n")
        << c.what;

    // Nor does a save replace it, or write where it leads, should one be asked for.
    std::string reason;
    // The save refuses by itself and does not rely on the caller having heeded keep_what_is_there.
    EXPECT_FALSE(save_window_place(path, WindowPlace{{1, 2, 800, 600}, false}, reason)) << c.what;
    EXPECT_EQ(reason, path.string() + " is a symbolic link, which is not replaced") << c.what;
    EXPECT_EQ(what_is_in(dir.path()), before) << c.what;
  }
}

TEST(WindowPlaceFile, SavingMakesTheFolderAndReplacesTheFileWhole) {
  headless_test::TempDir dir;
  const std::filesystem::path path = dir.path() / "config" / "znq41" / "window";
  std::string reason;
  ASSERT_TRUE(save_window_place(path, WindowPlace{{1, 2, 800, 600}, false}, reason)) << reason;
  // The first save had to make two missing folders; this one finds a file there. Loading must then
  // give kPlace and not the first place.
  ASSERT_TRUE(save_window_place(path, kPlace, reason)) << reason;
  std::ostringstream messages;
  EXPECT_EQ(load_window_place(path, messages).place, kPlace);
  EXPECT_EQ(messages.str(), "");
  // Nothing is left beside it.
  const auto entries = std::distance(std::filesystem::directory_iterator(path.parent_path()),
                                     std::filesystem::directory_iterator{});
  // The count covers the place file itself, so 1 means that no temporary file stayed behind.
  EXPECT_EQ(entries, 1);

  // A folder in the way of the folder: a reason, no file.
  const std::filesystem::path blocked = dir.path() / "file" / "znq41" / "window";
  // A plain file stands where the path needs a folder, so the folders below it cannot be made.
  std::ofstream(dir.path() / "file") << "x";
  EXPECT_FALSE(save_window_place(blocked, kPlace, reason));
  EXPECT_NE(reason.find("cannot make"), std::string::npos) << reason;
}

}  // namespace
}  // namespace sdl
