// One GET of an http or https address with libcurl, its body handed on as it comes: TLS
// verified against the system's certificates, a few redirects followed (from an https
// address to https only), and every wait and size bounded, so a server that never answers
// or never stops costs its limit and no more.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fetch {

struct Limits {
  long timeout_s = 20;  // to connect, and for the whole transfer
  std::uint64_t max_bytes = std::uint64_t{64} << 20;
  long max_redirects = 5;
};

// The limits, each lowered where the tests ask for less (ZNQ_FETCH_TIMEOUT_SECONDS,
// ZNQ_FETCH_MAX_BYTES: a whole number from 1); a value that is no such number, or asks for
// more, is ignored.
Limits limits_for(const std::optional<std::string>& timeout_s,
                  const std::optional<std::string>& max_bytes);
Limits limits_from_environment();

struct Got {
  enum class Outcome {
    fetched,  // the whole body went to `take`
    failed,   // the address could not be reached, or gave no body to take: see reason
    stopped,  // `take` said stop
  };
  Outcome outcome = Outcome::failed;
  std::string reason;  // failed: why, for a message ("the server answered HTTP 404")
};

// Fetches the address and hands its body to `take` piece by piece; `take` returns false to
// stop. A body comes only with a 2xx answer.
Got http_get(std::string_view address, const Limits& limits,
             const std::function<bool(std::string_view)>& take);

// "64 MiB", or the bytes where they are no whole MiB.
std::string size_text(std::uint64_t bytes);

}  // namespace fetch
