/*
 * Keeps fetched text in the user's cache folder, one file for each address, named by a hash and
 * opened by a header line with the address itself. read_copy() hands on what follows the header,
 * and only if the header matches. CopyWriter fills a temporary file in the same folder: the first
 * write() opens it, keep() renames it over the old copy, and discard() removes it with the folders
 * made for it. A failure goes through fail(), which stores the reason and discards; later writes
 * then do nothing and keep() returns false.
 */
#include "hosts/fetch/copy_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "hosts/fetch/sha256.h"
#include "hosts/files/new_file.h"
#include "hosts/files/streamed_file.h"

namespace fetch {
namespace {

constexpr std::string_view kAppFolder = "znq41";
// Part of what read_copy() compares: with another wording here, copies already kept would count as
// another address's and be fetched again.
constexpr std::string_view kHeaderStart = "znq41 copy of ";
// Names to try for the file being written: another run may be writing the same copy.
constexpr int kTemporaryNames = 100;

bool is_set(const std::optional<std::string>& value) {
  return value && !value->empty();
}

}  // namespace

std::optional<std::filesystem::path> cache_folder(const std::optional<std::string>& cache_home,
                                                  const std::optional<std::string>& home) {
  // A relative XDG_CACHE_HOME is passed over in favour of HOME, as it would mean another folder in
  // each working directory.
  if (is_set(cache_home) && cache_home->starts_with('/')) {
    return std::filesystem::path(*cache_home) / kAppFolder;
  }
  if (is_set(home)) return std::filesystem::path(*home) / ".cache" / kAppFolder;
  return std::nullopt;
}

std::string copy_name(std::string_view address) {
  // An address has slashes and may be longer than a file name can be; its hash has a fixed length
  // and only hexadecimal digits.
  return sha256_hex(address) + ".tle";
}

std::string copy_header(std::string_view address) {
  return std::string(kHeaderStart) + std::string(address) + "\n";
}

std::optional<double> copy_age_s(const std::filesystem::path& path, double now_s) {
  struct stat status {};
  // lstat() does not follow a symbolic link, so a link under the copy's name counts as no copy,
  // like a folder.
  if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const double written_s = static_cast<double>(status.st_mtim.tv_sec) +
                           static_cast<double>(status.st_mtim.tv_nsec) * 1e-9;
  return now_s - written_s;
}

CopyRead read_copy(const std::filesystem::path& path, std::string_view address,
                   const std::function<bool(std::string_view)>& take) {
  const std::string header = copy_header(address);
  std::size_t header_seen = 0;  // how much of the first line has matched
  bool other = false;
  const files::StreamedFile file = files::read_in_pieces(path, [&](std::string_view piece) {
    // The header may be split over pieces. For an address of 40 characters it has 14 + 40 + 1 = 55
    // bytes: a first piece of 50 is used up whole, then 5 bytes of the next are compared and cut
    // off, and `take` gets the rest.
    if (header_seen < header.size()) {
      const std::size_t n = std::min(header.size() - header_seen, piece.size());
      if (piece.substr(0, n) != std::string_view(header).substr(header_seen, n)) {
        other = true;
        return false;
      }
      header_seen += n;
      piece.remove_prefix(n);
      if (piece.empty()) return true;
    }
    return take(piece);
  });
  switch (file.outcome) {
    case files::StreamedFile::Outcome::missing:
      return CopyRead::missing;
    case files::StreamedFile::Outcome::refused:
      return CopyRead::unreadable;
    case files::StreamedFile::Outcome::read:
      break;
  }
  // A file that ends within its first line never showed the whole address, so it is not taken for
  // this one's copy.
  return other || header_seen < header.size() ? CopyRead::other_address : CopyRead::read;
}

CopyWriter::CopyWriter(std::filesystem::path folder, std::string_view address)
    : folder_(std::move(folder)),
      header_(copy_header(address)),
      path_(folder_ / copy_name(address)) {}

// Without a keep() nothing stays behind. After one, temporary_ and made_ are empty and this does
// nothing.
CopyWriter::~CopyWriter() {
  discard();
}

void CopyWriter::open() {
  // Set before anything can fail, so that a failed opening is not tried again at every piece.
  opened_ = true;
  std::error_code error;
  for (std::filesystem::path up = folder_; !up.empty() && !std::filesystem::exists(up, error);
       up = up.parent_path()) {
    // Inserted at the front, so the outermost folder comes first: with .cache and znq41 both
    // missing, made_ is .cache, then .cache/znq41, and discard() goes backwards to empty the inner
    // one first.
    made_.insert(made_.begin(), up);
    // The root is its own parent, and the loop would not end there.
    if (up == up.parent_path()) break;
  }
  std::filesystem::create_directories(folder_, error);
  if (error || !std::filesystem::is_directory(folder_, error)) {
    fail("cannot make the folder " + folder_.string() + ": " +
         (error ? error.message() : "something else has its name"));
    return;
  }
  const std::string base = "." + path_.filename().string() + ".part-" + std::to_string(::getpid());
  for (int n = 0; n < kTemporaryNames && !fd_; ++n) {
    temporary_ = folder_ / (base + "-" + std::to_string(n));
    fd_ = files::open_new_file(temporary_, files::Creation::new_name);
    // Only a name already in use is worth another number; any other error would meet the next name
    // too.
    if (!fd_ && errno != EEXIST) break;
  }
  if (!fd_) {
    const int error_number = errno;
    const std::filesystem::path tried = std::exchange(temporary_, {});  // not ours to remove
    fail("cannot write " + tried.string() + ": " + files::open_failure_reason(error_number));
    return;
  }
  // Goes in ahead of the first piece, where read_copy() looks for it.
  write_text(header_);
}

void CopyWriter::write(std::string_view text) {
  if (!opened_) open();
  write_text(text);
}

void CopyWriter::write_text(std::string_view text) {
  if (!fd_) return;
  if (!files::write_all(fd_.get(), text)) {
    const int error_number = errno;
    fail("cannot write " + temporary_.string() + ": " + std::strerror(error_number));
  }
}

bool CopyWriter::keep() {
  if (!opened_) open();  // an empty text is a copy too
  if (!fd_) return false;
  // The data must be on the disk before the rename, or a crash could leave the copy's name on an
  // incomplete file.
  if (::fsync(fd_.get()) != 0) {
    const int error_number = errno;
    fail("cannot write " + temporary_.string() + ": " + std::strerror(error_number));
    return false;
  }
  fd_.reset();
  // Within one folder rename() replaces the old copy in a single step, so another run reads either
  // the old text or the new one, whole.
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    const int error_number = errno;
    fail("cannot put it in place as " + path_.string() + ": " + std::strerror(error_number));
    return false;
  }
  temporary_.clear();
  made_.clear();
  return true;
}

void CopyWriter::discard() {
  fd_.reset();
  std::error_code ignored;
  // The file goes before the folders, because rmdir() removes only an empty one.
  if (!temporary_.empty()) std::filesystem::remove(temporary_, ignored);
  temporary_.clear();
  // Only what is still empty: another run may have put its copy there meanwhile.
  for (auto folder = made_.rbegin(); folder != made_.rend(); ++folder) ::rmdir(folder->c_str());
  made_.clear();
}

void CopyWriter::fail(std::string reason) {
  // The first reason is the one reported; a later failure does not overwrite it.
  if (reason_.empty()) reason_ = std::move(reason);
  discard();
}

std::string age_text(double age_s) {
  constexpr double kMinute = 60.0;
  constexpr double kHour = 3600.0;
  constexpr double kDay = 86400.0;
  // Written as a negation so that a negative age, or one that is not a number, ends here too and
  // does not reach the formats below.
  if (!(age_s >= kMinute)) return "less than a minute ago";
  char text[64];
  if (age_s < kHour) {
    const int minutes = static_cast<int>(std::floor(age_s / kMinute));
    std::snprintf(text, sizeof text, "%d minute%s ago", minutes, minutes == 1 ? "" : "s");
  } else if (age_s < 2 * kDay) {
    std::snprintf(text, sizeof text, "%.1f hours ago", age_s / kHour);
  } else {
    std::snprintf(text, sizeof text, "%.1f days ago", age_s / kDay);
  }
  return text;
}

}  // namespace fetch
