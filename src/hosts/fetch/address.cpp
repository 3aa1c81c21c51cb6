/*
 * Tells an address from a file name by its scheme, and finds what keeps an address from being
 * fetched as written, from the text alone and without asking the network.
 */
#include "hosts/fetch/address.h"

#include <algorithm>

namespace fetch {
namespace {

bool starts_with_any_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
         });
}

std::string_view after_scheme(std::string_view address) {
  const std::size_t end = address.find("://");
  return end == std::string_view::npos ? address : address.substr(end + 3);
}

}  // namespace

bool is_address(std::string_view text) {
  return starts_with_any_case(text, "http://") || starts_with_any_case(text, "https://");
}

std::optional<std::string> address_fault(std::string_view address) {
  if (address.size() > kLongestAddress) {
    return "an address of more than " + std::to_string(kLongestAddress) + " characters";
  }
  // A blank or a control character would be sent as it is, or end a copy's first line.
  const bool odd = std::any_of(address.begin(), address.end(), [](char c) {
    // Where char is signed, a byte of a UTF-8 letter is negative and would count as a control
    // character without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
  });
  if (odd) return std::string("an address holds no blanks or control characters");
  const std::string_view rest = after_scheme(address);
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
    return std::string("the address names no host");
  }
  return std::nullopt;
}

}  // namespace fetch
