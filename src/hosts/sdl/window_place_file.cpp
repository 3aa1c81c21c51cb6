// Reading and writing the remembered window place.
#include "hosts/sdl/window_place_file.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "hosts/files/new_file.h"
#include "hosts/files/small_file.h"

namespace sdl {
namespace {

// The leading # makes parse_window_place skip this line, and the line break at its end keeps
// "width=" off the comment.
constexpr std::string_view kHeader = "# znq41: the window's size and place when it last ended\n";
constexpr std::string_view kAppFolder = "znq41";
constexpr std::string_view kFileName = "window";
// Sizes the parsed values, the names and the written values alike, so a new field has to be added
// to all of them.
constexpr int kFields = 5;

// The field of each name, for parsing and writing alike.
struct Fields {
  // An empty entry means that no line gave the field, which a plain 0 could not tell from x=0.
  std::array<std::optional<int>, kFields> values;
};
// A name's position here is its index in Fields::values, so the order must match the Field enum
// and the array in format_window_place.
constexpr std::array<std::string_view, kFields> kNames = {"width", "height", "x", "y",
                                                          "fullscreen"};
enum Field { kWidth, kHeight, kX, kY, kFullScreen };

// Nothing for text that is not wholly a number, or for one outside -1048576 to 1048576. The bound
// also keeps a sum such as x + width well inside an int.
std::optional<int> parse_int(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < -kLargestCoordinate || value > kLargestCoordinate) return std::nullopt;
  return value;
}

// The carriage return counts as a blank, so files with CRLF line ends parse too. For " 640\r" the
// first kept character is at 1 and the last at 3, which gives the three characters "640".
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A variable that is set but empty counts as unset.
bool is_set(const std::optional<std::string>& value) {
  return value && !value->empty();
}

// What a link at the file's name leads to, in words for a message, and whether the reason
// the place is not used adds anything to them.
struct LinkTarget {
  // Starts with its own space, as it is written straight after "is a symbolic link"; empty when
  // the target's kind could not be found out.
  std::string_view words;
  bool say_why = false;
};

// Unlike symlink_status, status follows the link, so the type is that of its target. The
// error_code overload reports a failure as a type instead of throwing.
LinkTarget link_target(const std::filesystem::path& path) {
  std::error_code error;
  switch (std::filesystem::status(path, error).type()) {
    case std::filesystem::file_type::not_found:
      return {" to nothing"};
    case std::filesystem::file_type::directory:
      return {" to a folder"};
    case std::filesystem::file_type::regular:
      return {" to a file", true};
    case std::filesystem::file_type::none:  // a loop, or a folder on the way it may not search
    case std::filesystem::file_type::unknown:
      return {"", true};
    default:
      return {" to something other than a file"};
  }
}

}  // namespace

// The first bad line rejects the whole text, while a field given twice keeps its last value. Line
// numbers count blank and comment lines too, so they match what an editor shows.
std::variant<WindowPlace, std::string> parse_window_place(std::string_view text) {
  Fields fields;
  int line_number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // A last line without a line break leaves nothing behind it, which ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++line_number;
    // A # counts only at the start of a line: "width=640 # wide" fails as a number.
    if (line.empty() || line.starts_with('#')) continue;
    const std::size_t equals = line.find('=');
    const std::string_view name = trimmed(line.substr(0, equals));
    const auto* known = std::find(kNames.begin(), kNames.end(), name);
    // This must come before the value is read: without an equals sign, equals + 1 wraps round to 0
    // and the name itself would be taken as the value.
    if (equals == std::string_view::npos || known == kNames.end()) {
      return "line " + std::to_string(line_number) + " is not a width, height, x, y or fullscreen";
    }
    const auto value = parse_int(trimmed(line.substr(equals + 1)));
    if (!value) return "line " + std::to_string(line_number) + " has no whole number in range";
    fields.values[static_cast<std::size_t>(known - kNames.begin())] = value;
  }
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (!fields.values[i]) return "it gives no " + std::string(kNames[i]);
  }
  // The dereference relies on the loop above having returned for any field still empty.
  const auto value = [&](Field f) { return *fields.values[static_cast<std::size_t>(f)]; };
  // Only the size must be positive; x and y may be negative, as on a display left of or above the
  // first.
  if (value(kWidth) <= 0 || value(kHeight) <= 0) return std::string("it gives no size");
  if (value(kFullScreen) != 0 && value(kFullScreen) != 1) {
    return std::string("fullscreen is neither 0 nor 1");
  }
  // Rect takes x and y first, the file width and height first.
  return WindowPlace{{value(kX), value(kY), value(kWidth), value(kHeight)},
                     value(kFullScreen) == 1};
}

// Checks nothing itself: parse_window_place reads the text back only when the size is positive and
// the numbers are within kLargestCoordinate.
std::string format_window_place(const WindowPlace& place) {
  const std::array<int, kFields> values = {place.rect.w, place.rect.h, place.rect.x, place.rect.y,
                                           place.full_screen ? 1 : 0};
  std::string text(kHeader);
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    text += std::string(kNames[i]) + "=" + std::to_string(values[i]) + "\n";
  }
  return text;
}

// With XDG_CONFIG_HOME at /c the result is /c/znq41/window; with only HOME at /h it is
// /h/.config/znq41/window.
std::optional<std::filesystem::path> window_place_path(
    const std::optional<std::string>& config_home, const std::optional<std::string>& home) {
  if (is_set(config_home) && config_home->starts_with('/')) {
    return std::filesystem::path(*config_home) / kAppFolder / kFileName;
  }
  if (is_set(home)) return std::filesystem::path(*home) / ".config" / kAppFolder / kFileName;
  return std::nullopt;
}

// Reads first and looks at the name itself afterwards, because a link needs its own message
// whether or not the read gave a place.
LoadedPlace load_window_place(const std::filesystem::path& path, std::ostream& messages) {
  LoadedPlace loaded;
  const files::SmallFile file = files::read_small_file(path);
  std::string why_unused;
  if (file.outcome == files::SmallFile::Outcome::refused) {
    why_unused = file.reason;
  } else if (file.outcome == files::SmallFile::Outcome::read) {
    auto parsed = parse_window_place(file.text);
    if (auto* place = std::get_if<WindowPlace>(&parsed)) {
      loaded.place = *place;
    } else {
      // An empty text would otherwise be reported as giving no width.
      why_unused = file.text.empty() ? "it is empty" : std::get<std::string>(parsed);
    }
  }
  std::error_code error;
  const std::filesystem::file_status own = std::filesystem::symlink_status(path, error);
  if (std::filesystem::is_symlink(own)) {
    // A link is the user's wherever it leads, dangling too: read through, never replaced.
    loaded.keep_what_is_there = true;
    loaded.reported = true;
    const LinkTarget target = link_target(path);
    messages << "znq41: " << path.string() << " is a symbolic link" << target.words
             << ", left as it is: the window's size and place are ";
    if (loaded.place) {
      messages << "read from it, not saved";
    } else if (file.outcome == files::SmallFile::Outcome::missing) {
      messages << "not saved";
    } else {
      messages << "not used or saved";
      if (target.say_why) messages << ": " << why_unused;
    }
    messages << '\n';
    return loaded;
  }
  // Nothing is there to keep, so a later save may create the file without a message now.
  if (file.outcome == files::SmallFile::Outcome::missing) return loaded;
  // A folder or a device put there by hand is the user's; a regular file is ours.
  loaded.keep_what_is_there = !std::filesystem::is_regular_file(own);
  // A regular file with nonsense in it is reported, but keep_what_is_there stays false, so it may
  // be replaced.
  if (!why_unused.empty()) {
    messages << "znq41: the window's size and place in " << path.string()
             << " are not used: " << why_unused << '\n';
    loaded.reported = true;
  }
  return loaded;
}

bool save_window_place(const std::filesystem::path& path, const WindowPlace& place,
                       std::string& reason) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    reason = "cannot make " + path.parent_path().string() + ": " + error.message();
    return false;
  }
  std::filesystem::path temporary = path;
  // The process id keeps two running programs from writing the same temporary file. Being in the
  // same folder, it can be renamed over the path in one step.
  temporary += ".new-" + std::to_string(::getpid());
  files::UniqueFd fd = files::open_new_file(temporary, files::Creation::replace);
  if (!fd) {
    reason = "cannot write " + temporary.string() + ": " + files::open_failure_reason(errno);
    return false;
  }
  // The data is flushed before the rename, so that after a crash the name does not lead to a file
  // whose contents never reached the disk.
  const bool written =
      files::write_all(fd.get(), format_window_place(place)) && ::fsync(fd.get()) == 0;
  // Kept at once, as closing the file and the calls below may change errno.
  const int write_error = errno;
  fd.reset();
  // A link made at the name since the place was read is the user's as well.
  if (written && std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
    // The rename would replace the link itself, not the file it leads to.
    reason = path.string() + " is a symbolic link, which is not replaced";
    std::filesystem::remove(temporary, error);
    return false;
  }
  // A failed write skips the rename, so the old file stays as it was. errno belongs to the rename
  // only when the write succeeded; otherwise the kept error is the one to report.
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = "cannot write " + path.string() + ": " + std::strerror(written ? errno : write_error);
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace sdl
