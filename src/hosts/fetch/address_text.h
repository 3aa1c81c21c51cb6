// The text of an address, for the window and the runner alike: fetched, and kept as the
// user's copy, or taken from a copy fetched less than two hours ago without asking the
// network, or from an older copy when the address cannot be reached (a line says how old).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/fetch/http_get.h"

namespace fetch {

// A copy younger than this is taken as it is.
inline constexpr double kFreshCopyS = 2 * 3600.0;

// What reads an address's text: from its start, piece by piece, once for each source tried
// (a fresh copy, the fetch, then an older copy when the fetch fails).
class TextReader {
 public:
  virtual ~TextReader() = default;
  virtual void begin() = 0;                       // a new source: forget what came before
  virtual bool feed(std::string_view piece) = 0;  // false: this is no text to take; stop
  // After the whole text: why it is not taken, or nothing. Fetched text taken is kept.
  virtual std::optional<std::string> refusal() = 0;
};

struct Fetching {
  bool refresh = false;                               // fetch even when a copy is fresh
  std::optional<std::filesystem::path> cache_folder;  // nothing: no copy used or kept
  Limits limits;
  double now_s = 0.0;  // the real clock, in seconds since 1970: the copies' ages
};

// The user's: the cache folder of XDG_CACHE_HOME or HOME, the tests' limits, the clock.
Fetching fetching_from_environment(bool refresh);

struct AddressText {
  bool taken = false;
  // Not taken: why, in words after the address ("cannot be fetched: the server answered
  // HTTP 404"), or the reader's refusal.
  std::string error;
  // Lines for the user, taken or not: a copy used and how old it is, a copy not kept.
  std::vector<std::string> notes;
};

// The address's text through `reader`. Nothing fetched that the reader refuses, nor any
// part of a fetch that failed, is kept; a copy that cannot be kept costs a note only.
AddressText read_address(const std::string& address, const Fetching& fetching, TextReader& reader);

}  // namespace fetch
