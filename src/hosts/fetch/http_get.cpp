/*
 * Fetches one address with a blocking libcurl transfer and sorts its end into fetched, stopped or
 * failed with a reason. http_get keeps a Transfer on its own stack, and libcurl passes it to
 * take_piece along with the pieces of the body. take_piece checks the status and the byte count
 * before it hands a piece to the caller, and notes in the Transfer why it cut a body short.
 * http_get then reads that note beside libcurl's code, since the code alone cannot tell those
 * cases apart. The limits start from their defaults, and the environment can lower two of them.
 */
#include "hosts/fetch/http_get.h"

#include <curl/curl.h>

#include <charconv>
#include <cstdlib>
#include <memory>

#include "hosts/files/streamed_file.h"

namespace fetch {
namespace {

constexpr char kUserAgent[] = "znq41/" ZNQ_VERSION;
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr long kLowestSpeedBytesPerS = 1;

// from_chars takes no leading space or plus sign, and the test of stop against end turns away a
// tail: "20" gives 20, while "", "+20", "20s", "0" and a number past 64 bits give nothing.
std::optional<std::uint64_t> whole_number(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::uint64_t value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  if (error != std::errc{} || stop != end || value == 0) return std::nullopt;
  return value;
}

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// The state of one transfer, for the body's callback.
struct Transfer {
  // Borrowed from http_get, which owns the handle; take_piece needs it to ask for the status.
  CURL* handle = nullptr;
  const std::function<bool(std::string_view)>* take = nullptr;
  std::uint64_t max_bytes = 0;
  std::uint64_t bytes = 0;
  bool answer_checked = false;
  long status = 0;
  // Stays none unless take_piece itself cut the transfer short.
  enum class Stop { none, status, too_large, taker } stop = Stop::none;
};

bool is_success(long status) {
  return status >= 200 && status < 300;
}

// libcurl's write callback. Returning fewer bytes than it was given makes the transfer end with an
// error, so each refusal first notes its cause in stop and then returns 0.
std::size_t take_piece(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (!transfer.answer_checked) {
    curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &transfer.status);
    transfer.answer_checked = true;
  }
  if (!is_success(transfer.status)) {
    transfer.stop = Transfer::Stop::status;  // an error page is no text to take
    return 0;
  }
  transfer.bytes += n;
  // The count already includes this piece: with a limit of 100 and 90 taken, a piece of 10 passes
  // and one of 11 is refused whole. The pieces before it have gone to the taker by then.
  if (transfer.bytes > transfer.max_bytes) {
    transfer.stop = Transfer::Stop::too_large;
    return 0;
  }
  if (!(*transfer.take)({data, n})) {
    transfer.stop = Transfer::Stop::taker;
    return 0;
  }
  return n;
}

void init_curl_once() {
  // The initialiser of a local static runs once, even when several threads arrive together.
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;  // a failure shows as curl_easy_init's
}

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

bool is_https(std::string_view address) {
  return address.size() > 5 && (address[4] == 's' || address[4] == 'S');
}

}  // namespace

Limits limits_for(const std::optional<std::string>& timeout_s,
                  const std::optional<std::string>& max_bytes) {
  Limits limits;
  // Compared as 64-bit numbers before the cast, so a value too big for a long is dropped here: 5
  // lowers the default 20 to 5, and 30 leaves it at 20.
  if (const auto t = whole_number(timeout_s);
      t && *t < static_cast<std::uint64_t>(limits.timeout_s)) {
    limits.timeout_s = static_cast<long>(*t);
  }
  if (const auto m = whole_number(max_bytes); m && *m < limits.max_bytes) limits.max_bytes = *m;
  return limits;
}

Limits limits_from_environment() {
  return limits_for(environment("ZNQ_FETCH_TIMEOUT_SECONDS"), environment("ZNQ_FETCH_MAX_BYTES"));
}

std::string size_text(std::uint64_t bytes) {
  // 67108864 gives "64 MiB"; 1572864, one and a half, stays "1572864 bytes".
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

Got http_get(std::string_view address, const Limits& limits,
             const std::function<bool(std::string_view)>& take) {
  init_curl_once();
  const std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
  if (!handle) return {Got::Outcome::failed, "libcurl cannot be started"};
  CURL* curl = handle.get();
  // libcurl wants a null-terminated string, which a string_view does not promise.
  const std::string url(address);
  char error_text[CURL_ERROR_SIZE] = {};
  Transfer transfer;
  transfer.handle = curl;
  transfer.take = &take;
  transfer.max_bytes = limits.max_bytes;

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, is_https(url) ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.max_redirects);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.timeout_s);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.timeout_s);
  // A server that goes silent mid-way is given up before the whole transfer's time.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowestSpeedBytesPerS);
  // Half the whole time, so 20 s gives 10 s. A timeout of 1 would halve to 0, which turns the
  // check off, hence the floor of 1.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.timeout_s > 1 ? limits.timeout_s / 2 : 1L);
  // A length announced past the limit is refused before the body comes.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // catalogues shrink well
  curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, static_cast<long>(files::kFilePieceBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, take_piece);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);

  const CURLcode code = curl_easy_perform(curl);
  // An error answer gets here in two ways: without a body the code is CURLE_OK, and with one
  // take_piece refused it and the code is a write error. Both are reported by their status.
  if (code == CURLE_OK || transfer.stop == Transfer::Stop::status) {
    // Asked again because the status is still 0 when no body came to take_piece.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &transfer.status);
    if (!is_success(transfer.status)) {
      return {Got::Outcome::failed, "the server answered HTTP " + std::to_string(transfer.status)};
    }
  }
  if (code == CURLE_OK) return {Got::Outcome::fetched, {}};
  switch (transfer.stop) {
    case Transfer::Stop::taker:
      return {Got::Outcome::stopped, {}};
    case Transfer::Stop::too_large:
      return {Got::Outcome::failed, "it sent more than " + size_text(limits.max_bytes)};
    case Transfer::Stop::status:
    case Transfer::Stop::none:
      break;
  }
  // The buffer has the details of this failure when libcurl wrote them; the general words for the
  // code stand in otherwise.
  const std::string said = error_text[0] != '\0' ? error_text : curl_easy_strerror(code);
  switch (code) {
    case CURLE_FILESIZE_EXCEEDED:
      return {Got::Outcome::failed, "it would send more than " + size_text(limits.max_bytes)};
    case CURLE_TOO_MANY_REDIRECTS:
      return {Got::Outcome::failed,
              "it redirects more than " + std::to_string(limits.max_redirects) + " times"};
    case CURLE_PEER_FAILED_VERIFICATION:
      return {Got::Outcome::failed, "its certificate cannot be verified (" + said + ")"};
    case CURLE_OPERATION_TIMEDOUT:
      return {Got::Outcome::failed, "no answer in time (" + said + ")"};
    default:
      return {Got::Outcome::failed, said};
  }
}

}  // namespace fetch
