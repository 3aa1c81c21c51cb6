// The user's copies of fetched addresses: one file per address in the cache folder, named by
// the address's SHA-256, its first line the address itself (so that a name two addresses
// share, or a file put there by hand, is no copy of the other), then the text as fetched.
// A copy is written whole or not at all: under a name of its own, then renamed into place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/files/unique_fd.h"

namespace fetch {

// znq41 in XDG_CACHE_HOME, else in ~/.cache; nothing without either (a relative
// XDG_CACHE_HOME counts as unset, as the desktop's rules say).
std::optional<std::filesystem::path> cache_folder(const std::optional<std::string>& cache_home,
                                                  const std::optional<std::string>& home);

// The name of the copy of `address`: its SHA-256 in hex, then ".tle".
std::string copy_name(std::string_view address);
// The first line of the copy of `address`, its line end included.
std::string copy_header(std::string_view address);

// The age of the copy at `path` in seconds at `now_s` (seconds since 1970), from the time
// it was written; nothing when no regular file is there (a link is none).
std::optional<double> copy_age_s(const std::filesystem::path& path, double now_s);

enum class CopyRead {
  read,           // its text went to `take`, to its end or until `take` said stop
  missing,        // nothing there
  other_address,  // a file whose first line names another address, or none
  unreadable,     // a folder, or a file that cannot be read
};

// Hands the text of the copy at `path` (after its first line) to `take` piece by piece,
// when it is the copy of `address`; `take` returns false to stop.
CopyRead read_copy(const std::filesystem::path& path, std::string_view address,
                   const std::function<bool(std::string_view)>& take);

// A copy being written. Nothing is seen at the copy's name until keep() renames the whole
// into place, over any copy there (a link at the name is replaced, never written through);
// a writer dropped or discarded first leaves nothing behind, not even the folders it made.
// The folder and the file are made at the first write, so that an address that gives
// nothing touches nothing. A write that fails is kept as its reason, for keep() to give;
// writing then goes on doing nothing.
class CopyWriter {
 public:
  CopyWriter(std::filesystem::path folder, std::string_view address);
  ~CopyWriter();
  CopyWriter(const CopyWriter&) = delete;
  CopyWriter& operator=(const CopyWriter&) = delete;

  void write(std::string_view text);
  // Puts the whole in place; false, with the reason, when it cannot (the folder cannot be
  // made or written, a write failed).
  bool keep();
  // Removes what was written; the copy in place, if any, stays as it was.
  void discard();
  const std::string& reason() const { return reason_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  void open();
  void write_text(std::string_view text);
  void fail(std::string reason);

  std::filesystem::path folder_;
  std::string header_;
  std::filesystem::path path_;               // the copy's name
  std::filesystem::path temporary_;          // the name it is written under, once it is
  std::vector<std::filesystem::path> made_;  // the folders made for it, the innermost last
  files::UniqueFd fd_;
  bool opened_ = false;
  std::string reason_;  // why no copy can be kept; empty while it can
};

// How long ago a copy was fetched, for a line: "less than a minute ago", "25 minutes ago",
// "3.2 hours ago" (up to two days), "4.5 days ago". A negative age (a clock set back) is
// said as none.
std::string age_text(double age_s);

}  // namespace fetch
