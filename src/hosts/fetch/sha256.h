// SHA-256 (FIPS 180-4), for the names of the copies of fetched addresses: a name no
// address can choose, the same on every machine and in every version.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fetch {

std::array<std::uint8_t, 32> sha256(std::string_view data);
// The digest as 64 lower-case hex digits.
std::string sha256_hex(std::string_view data);

}  // namespace fetch
