// Reading numbers from arbitrary text and printing them back: no crash, no NaN, no "nan" or
// "inf" in any output, and the free format reads back to the same single within 7 digits.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "platform/basic_format.h"

namespace {

constexpr std::array kFormats = {"###.#",           "##.#", "#,###KM", "###.# ! ",
                                 "VEL  ##,### K/H", "#",    ".##",     "##,###.###"};
// The smallest magnitude that rounds to infinity as a single.
constexpr double kSingleOverflow = 0x1.ffffffp127;
// Seven significant digits, then rounding to a single.
constexpr double kFreeFormatTolerance = 6e-7;

void require(bool condition) {
  if (!condition) std::abort();
}

bool has_word(const std::string& text) {
  for (const char c : text) {
    if (c == 'n' || c == 'N' || c == 'i' || c == 'I' || c == 'a' || c == 'f') return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = platform::number_value(text);
  require(!std::isnan(value));
  // Beyond the single range the caller's rounding gives an infinity.
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const float single = std::fabs(value) >= kSingleOverflow ? (value < 0 ? -kInfinity : kInfinity)
                                                           : static_cast<float>(value);

  const std::string free = platform::free_format(single);
  require(!has_word(free));
  require(free.size() >= 3 && (free.front() == ' ' || free.front() == '-') && free.back() == ' ');
  if (std::isfinite(single)) {
    const auto read_back = static_cast<float>(platform::number_value(free));
    require(std::fabs(read_back - single) <=
            kFreeFormatTolerance * std::fabs(single) + std::numeric_limits<float>::denorm_min());
  }

  for (const char* format : kFormats) {
    const platform::UsingItem items[] = {single, std::string_view("S "), single};
    const std::string printed = platform::format_using(format, items);
    require(printed.find("nan") == std::string::npos && printed.find("inf") == std::string::npos);
  }
  return 0;
}
