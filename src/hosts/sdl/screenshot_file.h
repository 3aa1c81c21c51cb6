// Where a screenshot goes: the user's pictures folder, as the desktop names it, under a
// name that tells when it was taken and never replaces an earlier picture.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace sdl {

// What the environment says about the pictures folder.
struct PicturesSetting {
  std::optional<std::string> home;              // HOME
  std::optional<std::string> xdg_pictures_dir;  // XDG_PICTURES_DIR
  std::optional<std::string> user_dirs;         // the text of user-dirs.dirs, if any
};

// XDG_PICTURES_DIR from user-dirs.dirs ("$HOME/Pictures" style, $HOME expanded); nothing
// when the file does not set it or sets it to the home folder itself, which means "none".
std::optional<std::filesystem::path> pictures_dir_from_user_dirs(std::string_view text,
                                                                 std::string_view home);

// The folders to try, best first: the environment's XDG_PICTURES_DIR, then user-dirs.dirs,
// then ~/Pictures, then the current folder.
std::vector<std::filesystem::path> pictures_folders(const PicturesSetting& setting);

// "znq41-YYYYMMDD-HHMMSS" for a local date serial and time of day.
std::string screenshot_stem(platform::ClockReading local_time);

// folder/stem.png, or folder/stem-2.png and so on when that name is taken.
std::filesystem::path free_png_path(const std::filesystem::path& folder, std::string_view stem);

}  // namespace sdl
