// Finding the pictures folder and a free name in it.
#include "hosts/sdl/screenshot_file.h"

#include <cstdio>
#include <system_error>

#include "platform/basic_date.h"
#include "platform/clock.h"

namespace sdl {
namespace {

using platform::kCentisecondsPerSecond;
using platform::kSecondsPerHour;
using platform::kSecondsPerMinute;

constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR=";
constexpr std::string_view kHomeVariable = "$HOME";

std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool is_set(const std::optional<std::string>& value) {
  return value && !value->empty();
}

}  // namespace

std::optional<std::filesystem::path> pictures_dir_from_user_dirs(std::string_view text,
                                                                 std::string_view home) {
  std::optional<std::filesystem::path> found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.starts_with(kPicturesKey)) continue;
    std::string_view value = line.substr(kPicturesKey.size());
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    std::string path;
    if (value.starts_with(kHomeVariable)) {
      path = std::string(home) + std::string(value.substr(kHomeVariable.size()));
    } else if (value.starts_with('/')) {
      path = std::string(value);
    } else {
      continue;  // only absolute paths and $HOME/... are allowed
    }
    found = std::filesystem::path(path);  // the last setting wins, as when the file is sourced
  }
  const auto as_folder = [](const std::filesystem::path& p) { return (p / "").lexically_normal(); };
  if (found && as_folder(std::filesystem::path(home)) == as_folder(*found)) {
    return std::nullopt;
  }
  return found;
}

std::vector<std::filesystem::path> pictures_folders(const PicturesSetting& setting) {
  std::vector<std::filesystem::path> folders;
  if (is_set(setting.xdg_pictures_dir)) folders.emplace_back(*setting.xdg_pictures_dir);
  if (setting.user_dirs && is_set(setting.home)) {
    if (auto dir = pictures_dir_from_user_dirs(*setting.user_dirs, *setting.home)) {
      folders.push_back(std::move(*dir));
    }
  }
  if (is_set(setting.home)) folders.push_back(std::filesystem::path(*setting.home) / "Pictures");
  folders.emplace_back(".");
  return folders;
}

std::string screenshot_stem(platform::ClockReading local_time) {
  const platform::CivilDate date = platform::date_from_serial(local_time.day_serial);
  const int seconds = local_time.centiseconds / kCentisecondsPerSecond;
  char text[32];
  std::snprintf(text, sizeof text, "znq41-%04d%02d%02d-%02d%02d%02d", date.year, date.month,
                date.day, seconds / kSecondsPerHour, seconds % kSecondsPerHour / kSecondsPerMinute,
                seconds % kSecondsPerMinute);
  return text;
}

std::filesystem::path free_png_path(const std::filesystem::path& folder, std::string_view stem) {
  std::filesystem::path path = folder / (std::string(stem) + ".png");
  std::error_code error;
  for (int n = 2; std::filesystem::exists(path, error); ++n) {
    path = folder / (std::string(stem) + "-" + std::to_string(n) + ".png");
  }
  return path;
}

}  // namespace sdl
