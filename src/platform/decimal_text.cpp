// Exact decimal conversions on the C library's printf and strtod.
#include "platform/decimal_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {

std::string fixed_decimal_text(double value, int fraction_digits) {
  const int size = std::snprintf(nullptr, 0, "%.*f", fraction_digits, value);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", fraction_digits, value);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

double decimal_to_double(std::string_view text) {
  const std::string terminated(text);  // strtod needs the end marked
  return std::strtod(terminated.c_str(), nullptr);
}

namespace {

constexpr int kExactDigits = 15;       // below 2^53: every such whole number is a double
constexpr int kExactPowersOfTen = 22;  // 10^22 is the last power of ten a double holds
constexpr std::uint64_t kFloatMidpointMask = (std::uint64_t{1} << 29) - 1;  // 53 - 24 bits
constexpr std::uint64_t kFloatMidpointBits = std::uint64_t{1} << 28;

// A short plain decimal ("-12.25") as its digits over a power of ten, both exact doubles,
// so that one division rounds it correctly to a double; none for any other text.
std::optional<double> short_decimal_as_double(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::uint64_t digits = 0;
  int digit_count = 0;
  int fraction_digits = 0;
  bool point = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (++digit_count > kExactDigits) return std::nullopt;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (point) ++fraction_digits;
    } else {
      return std::nullopt;
    }
  }
  if (digit_count == 0 || fraction_digits > kExactPowersOfTen) return std::nullopt;
  double power = 1;
  for (int i = 0; i < fraction_digits; ++i) power *= 10;  // exact up to 10^22
  const double value = static_cast<double>(digits) / power;
  return negative ? -value : value;
}

}  // namespace

// The map's thousands of items, read once: the C library's conversion is slow where it
// works in a wider type in software. A double rounded correctly rounds correctly again to
// a float unless it lies exactly halfway between two floats, where the decimal may have
// been just off the halfway point; that case, and every other text, goes to the library.
float decimal_to_float(std::string_view text) {
  // Fifteen digits, at most 22 of them after the point, lie well inside the floats' range.
  if (const std::optional<double> value = short_decimal_as_double(text)) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &*value, sizeof bits);
    if ((bits & kFloatMidpointMask) != kFloatMidpointBits) return static_cast<float>(*value);
  }
  const std::string terminated(text);
  return std::strtof(terminated.c_str(), nullptr);
}

}  // namespace platform
