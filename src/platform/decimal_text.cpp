// Exact decimal conversions: short decimals read by one rounding, the rest through the C
// library's printf and strtod.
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

namespace {

constexpr int kExactDigits = 15;       // below 2^53: every such whole number is a double
constexpr int kExactPowersOfTen = 22;  // 10^22 is the last power of ten a double holds
constexpr int kExponentDigits = 4;     // more, and the value is far out of the fast range
constexpr std::uint64_t kFloatMidpointMask = (std::uint64_t{1} << 29) - 1;  // 53 - 24 bits
constexpr std::uint64_t kFloatMidpointBits = std::uint64_t{1} << 28;

// A short decimal ("-12.25", "1.5e-3") as its digits times or over a power of ten, both
// exact doubles, so that one multiplication or division rounds it correctly to a double;
// none for any other text, which the C library reads. Dialogue answers, key scripts and
// the map are all short, and the library's conversion works in a wider type in software.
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
  std::size_t at = 0;
  for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
    const char c = text[at];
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
  if (digit_count == 0) return std::nullopt;
  int exponent = 0;
  if (at < text.size()) {
    std::string_view written = text.substr(at + 1);
    bool exponent_negative = false;
    if (!written.empty() && (written.front() == '-' || written.front() == '+')) {
      exponent_negative = written.front() == '-';
      written.remove_prefix(1);
    }
    if (written.empty() || written.size() > kExponentDigits) return std::nullopt;
    for (const char c : written) {
      if (c < '0' || c > '9') return std::nullopt;
      exponent = exponent * 10 + (c - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  const int power_of_ten = exponent - fraction_digits;
  if (power_of_ten < -kExactPowersOfTen || power_of_ten > kExactPowersOfTen) return std::nullopt;
  double power = 1;
  for (int i = 0; i < std::abs(power_of_ten); ++i) power *= 10;  // exact up to 10^22
  const double whole = static_cast<double>(digits);
  const double value = power_of_ten < 0 ? whole / power : whole * power;
  return negative ? -value : value;
}

}  // namespace

double decimal_to_double(std::string_view text) {
  if (const std::optional<double> value = short_decimal_as_double(text)) return *value;
  const std::string terminated(text);  // strtod needs the end marked
  return std::strtod(terminated.c_str(), nullptr);
}

// A double rounded correctly rounds correctly again to a float unless it lies exactly
// halfway between two floats, where the decimal may have been just off the halfway point;
// that case, and every other text, goes to the library.
float decimal_to_float(std::string_view text) {
  // Fifteen digits and a power of ten within 22 lie well inside the floats' normal range.
  if (const std::optional<double> value = short_decimal_as_double(text)) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &*value, sizeof bits);
    if ((bits & kFloatMidpointMask) != kFloatMidpointBits) return static_cast<float>(*value);
  }
  const std::string terminated(text);
  return std::strtof(terminated.c_str(), nullptr);
}

}  // namespace platform
