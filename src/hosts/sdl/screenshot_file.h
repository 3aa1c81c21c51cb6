// Where a screenshot goes: the user's pictures folder, as the desktop names it, under a
// name that tells when it was taken and never replaces an earlier picture.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/files/unique_fd.h"
#include "platform/clock.h"

namespace sdl {

// What the environment says about the pictures folder.
struct PicturesSetting {
  std::optional<std::string> home;              // HOME
  std::optional<std::string> xdg_pictures_dir;  // XDG_PICTURES_DIR
  std::optional<std::string> user_dirs;         // the text of user-dirs.dirs, if any
};

// The desktop's settings file of its folders: user-dirs.dirs in XDG_CONFIG_HOME, else in
// ~/.config; nothing without either.
std::optional<std::filesystem::path> user_dirs_path(const std::optional<std::string>& config_home,
                                                    const std::optional<std::string>& home);

// The settings file's text, read as a small regular file (files/small_file.h). Nothing
// when it is missing; when it is a folder, a device, a FIFO or too large, nothing and
// one line on `messages`: the pictures folder is then looked for without it.
std::optional<std::string> read_user_dirs(const std::filesystem::path& path,
                                          std::ostream& messages);

// XDG_PICTURES_DIR from user-dirs.dirs, in the file's format: XDG_PICTURES_DIR="VALUE" on
// a line of its own, VALUE either "$HOME/..." or an absolute path, a backslash taking the
// next character as it is, # starting a comment line. Nothing when the file does not set
// it or sets it to the home folder itself, which means "none".
std::optional<std::filesystem::path> pictures_dir_from_user_dirs(std::string_view text,
                                                                 std::string_view home);

// The folders to try, best first: the environment's XDG_PICTURES_DIR, then user-dirs.dirs,
// then ~/Pictures, then the current folder.
std::vector<std::filesystem::path> pictures_folders(const PicturesSetting& setting);

// "znq41-YYYYMMDD-HHMMSS" for a local date serial and time of day.
std::string screenshot_stem(platform::ClockReading local_time);

// A new picture file, made where nothing had its name.
struct NewPicture {
  files::UniqueFd file;  // none when it could not be made
  std::filesystem::path path;
  int error = 0;  // errno when there is no file
};

// Makes folder/stem.png, or folder/stem-2.png and so on when that name is taken by
// anything, a link included: an earlier picture is never replaced and a link never
// written through.
NewPicture make_free_png(const std::filesystem::path& folder, std::string_view stem);

}  // namespace sdl
