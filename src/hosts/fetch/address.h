// Addresses that --elements may name instead of a file: http and https only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fetch {

// Longer than any catalogue's query; the bound keeps a copy's first line short.
inline constexpr std::size_t kLongestAddress = 2000;

// Whether the text names an address to fetch (http:// or https://, the scheme in any case)
// rather than a file.
bool is_address(std::string_view text);

// Why the address cannot be fetched as it is written (a blank or a control character in
// it, no host, too long), or nothing.
std::optional<std::string> address_fault(std::string_view address);

}  // namespace fetch
