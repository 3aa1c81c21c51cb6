// Finding the pictures folder and a free name in it.
#include "hosts/sdl/screenshot_file.h"

#include <cerrno>
#include <cstdio>

#include "hosts/files/new_file.h"
#include "hosts/files/small_file.h"
#include "platform/basic_date.h"
#include "platform/clock.h"

namespace sdl {
namespace {

using platform::kCentisecondsPerSecond;
using platform::kSecondsPerHour;
using platform::kSecondsPerMinute;

constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR";
constexpr std::string_view kHomeVariable = "$HOME";
constexpr std::string_view kBlanks = " \t";
constexpr char kQuote = '"';
constexpr char kEscape = '\\';
constexpr std::string_view kUserDirsFile = "user-dirs.dirs";

// The clamp to the text's size is needed: remove_prefix(npos) on a text of blanks alone would be
// undefined.
void skip_blanks(std::string_view& text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  text.remove_prefix(first == std::string_view::npos ? text.size() : first);
}

// Eats `expected` from the front of the text, or leaves the text untouched and returns false, so
// pictures_value can move along a line step by step.
bool take(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

// The quoted value of one line of the file with its escapes undone, or nothing when the
// line does not set the pictures folder in the file's format.
std::optional<std::string> pictures_value(std::string_view line, std::string_view home) {
  skip_blanks(line);
  if (!take(line, kPicturesKey)) return std::nullopt;
  skip_blanks(line);
  // This also refuses longer names that begin with the key: in XDG_PICTURES_DIR_OLD="/x" the next
  // character is an underscore, not an equals sign.
  if (!take(line, "=")) return std::nullopt;
  skip_blanks(line);
  if (!take(line, std::string_view(&kQuote, 1))) return std::nullopt;
  std::string value;
  // $HOME is taken only at the start, and only as the whole first part of the path.
  if (line.starts_with(kHomeVariable) && (line.substr(kHomeVariable.size()).starts_with('/') ||
                                          line.substr(kHomeVariable.size()).starts_with(kQuote))) {
    // Only the variable is removed, and the loop below appends the rest. With home /home/ann,
    // "$HOME/Pics" starts as /home/ann and ends as /home/ann/Pics. "$HOMEDIR/x" fails both tests
    // and gives nothing.
    value = home;
    line.remove_prefix(kHomeVariable.size());
  } else if (!line.starts_with('/')) {
    return std::nullopt;  // only absolute paths and $HOME/... are allowed
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The first unescaped quote ends the value, and whatever follows it on the line is ignored.
    if (line[i] == kQuote) return value;
    // Steps over the backslash so that the next character is added as it is, even a quote. The
    // bound keeps a backslash at the very end of the line from reading past it.
    if (line[i] == kEscape && i + 1 < line.size()) ++i;
    value += line[i];
  }
  return std::nullopt;  // no closing quote
}

// A variable that is set but empty counts as not set, so the callers go on to their next choice.
bool is_set(const std::optional<std::string>& value) {
  return value && !value->empty();
}

}  // namespace

std::optional<std::filesystem::path> user_dirs_path(const std::optional<std::string>& config_home,
                                                    const std::optional<std::string>& home) {
  if (is_set(config_home)) return std::filesystem::path(*config_home) / kUserDirsFile;
  if (is_set(home)) return std::filesystem::path(*home) / ".config" / kUserDirsFile;
  return std::nullopt;
}

std::optional<std::string> read_user_dirs(const std::filesystem::path& path,
                                          std::ostream& messages) {
  files::SmallFile file = files::read_small_file(path);
  if (file.outcome == files::SmallFile::Outcome::refused) {
    messages << "znq41: the settings file " << path.string() << " is not read: " << file.reason
             << '\n';
  }
  if (file.outcome != files::SmallFile::Outcome::read) return std::nullopt;
  // The move is written out because a member of a local variable is not moved by itself on return.
  return std::move(file.text);
}

std::optional<std::filesystem::path> pictures_dir_from_user_dirs(std::string_view text,
                                                                 std::string_view home) {
  std::optional<std::filesystem::path> found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a final newline `end` is npos, so substr takes the whole rest, and the next line
    // empties the text to end the loop.
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // A comment line starts with #, so it never starts with the key.
    if (auto value = pictures_value(line, home)) {
      found = std::filesystem::path(*value);  // the last setting wins, as when the file is sourced
    }
  }
  // Appending an empty part gives the path a trailing slash, so /home/ann, /home/ann/ and
  // /home/ann/. all become /home/ann/ and compare equal. The comparison is of text alone: links
  // are not followed.
  const auto as_folder = [](const std::filesystem::path& p) { return (p / "").lexically_normal(); };
  // Tested after the loop, on the last setting only: a last line that names the home folder also
  // cancels a real folder set above it.
  if (found && as_folder(std::filesystem::path(home)) == as_folder(*found)) {
    return std::nullopt;
  }
  return found;
}

std::vector<std::filesystem::path> pictures_folders(const PicturesSetting& setting) {
  std::vector<std::filesystem::path> folders;
  if (is_set(setting.xdg_pictures_dir)) folders.emplace_back(*setting.xdg_pictures_dir);
  // The file's text is of use only with a home folder, which both replaces $HOME and tells the
  // value that means "none".
  if (setting.user_dirs && is_set(setting.home)) {
    if (auto dir = pictures_dir_from_user_dirs(*setting.user_dirs, *setting.home)) {
      folders.push_back(std::move(*dir));
    }
  }
  if (is_set(setting.home)) folders.push_back(std::filesystem::path(*setting.home) / "Pictures");
  // Needs no variable, so the list is never empty.
  folders.emplace_back(".");
  return folders;
}

// Works from whole seconds, dropping the hundredths: 4512345 centiseconds are 45123 seconds, which
// gives 12 hours, 32 minutes and 3 seconds, written 123203. Two pictures within one second get the
// same stem, and make_free_png then tells them apart by number.
std::string screenshot_stem(platform::ClockReading local_time) {
  const platform::CivilDate date = platform::date_from_serial(local_time.day_serial);
  const int seconds = local_time.centiseconds / kCentisecondsPerSecond;
  char text[32];
  std::snprintf(text, sizeof text, "znq41-%04d%02d%02d-%02d%02d%02d", date.year, date.month,
                date.day, seconds / kSecondsPerHour, seconds % kSecondsPerHour / kSecondsPerMinute,
                seconds % kSecondsPerMinute);
  return text;
}

NewPicture make_free_png(const std::filesystem::path& folder, std::string_view stem) {
  NewPicture picture;
  // Tries to create each name instead of looking first whether it is free, so no other program can
  // take the name between a look and the creation.
  for (int n = 1;; ++n) {
    const std::string suffix = n == 1 ? "" : "-" + std::to_string(n);
    picture.path = folder / (std::string(stem) + suffix + ".png");
    picture.file = files::open_new_file(picture.path, files::Creation::new_name);
    if (picture.file) return picture;
    // Only a taken name leads to the next number. Another error, such as a missing folder or no
    // permission, would meet every number alike, so it ends the search and is handed back with the
    // path last tried.
    if (errno != EEXIST) break;
  }
  picture.error = errno;
  return picture;
}

}  // namespace sdl
