#include "platform/number_text.h"

#include <cassert>
#include <cmath>
#include <cstddef>

#include "platform/float_digits.h"

namespace platform {
namespace {

constexpr int kDigitsPerGroup = 3;
constexpr std::uint64_t kDecimal = 10;
// Below it, every double is a multiple of its unit in the last place no larger than 0.5.
[[maybe_unused]] constexpr double kBelowHalfUlpOfOne = 0x1p52;
constexpr double kDekkerSplit = 0x1p27 + 1.0;  // halves a double's 53 bits

// The digits of `magnitude` before `text`'s end, with a point before the last `decimals`
// digits (zeros padded) or a separator between groups of three: one writer for every
// whole and fixed-point number the program writes itself.
void append_digits(std::string& text, bool negative, std::uint64_t magnitude, int decimals,
                   char group_separator) {
  constexpr std::size_t kLongest = 48;  // 20 digits, 6 separators, 15 zeros, point and sign
  char digits[kLongest];
  std::size_t at = kLongest;
  std::uint64_t rest = magnitude;
  for (int digit = 0; digit <= decimals || rest != 0; ++digit) {
    if (digit > 0 && digit == decimals) digits[--at] = '.';
    const int whole_digit = digit - decimals;
    if (whole_digit > 0 && whole_digit % kDigitsPerGroup == 0 && group_separator != '\0') {
      digits[--at] = group_separator;
    }
    digits[--at] = static_cast<char>('0' + rest % kDecimal);
    rest /= kDecimal;
  }
  if (negative) digits[--at] = '-';
  text.append(digits + at, kLongest - at);
}

double power_of_ten(int decimals) {
  assert(decimals >= 0 && decimals <= kMaxFixedDecimals);
  double power = 1.0;
  for (int i = 0; i < decimals; ++i) power *= static_cast<double>(kDecimal);
  return power;
}

// Splits a double into a high and a low half whose products with another's are exact.
void split(double value, double& high, double& low) {
  const double scaled = kDekkerSplit * value;
  high = scaled - (scaled - value);
  low = value - high;
}

// A whole single too large for the scaled writer: its exact digits, the zeros to its
// units, and zeros for the decimals.
void append_large_whole(std::string& text, bool negative, float magnitude, int decimals) {
  const FloatDigits exact = leading_digits(magnitude, DigitLimit{});
  if (negative) text += '-';
  text.append(exact.digits.data(), static_cast<std::size_t>(exact.count));
  text.append(static_cast<std::size_t>(exact.point - exact.count), '0');
  if (decimals > 0) {
    text += '.';
    text.append(static_cast<std::size_t>(decimals), '0');
  }
}

// The nearest whole number to a * b, halves to even, with the product's rounding error
// taken exactly (Dekker's product), so that a product just off a half goes the right way.
std::uint64_t nearest_whole_of_product(double a, double b) {
  const double product = a * b;
  assert(product < kBelowHalfUlpOfOne);
  if (product < 0.25) return 0;  // the exact product lies below 0.5 too
  double a_high = 0, a_low = 0, b_high = 0, b_low = 0;
  split(a, a_high, a_low);
  split(b, b_high, b_low);
  const double error =
      ((a_high * b_high - product) + a_high * b_low + a_low * b_high) + a_low * b_low;
  double nearest = std::nearbyint(product);  // halves to even
  const double off = product - nearest;      // exact: both are multiples of the product's unit
  if (off == 0.5 && error > 0.0) nearest += 1.0;
  if (off == -0.5 && error < 0.0) nearest -= 1.0;
  return static_cast<std::uint64_t>(nearest);
}

}  // namespace

void append_number(std::string& text, std::int64_t number, char group_separator) {
  const std::uint64_t magnitude =
      number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  append_digits(text, number < 0, magnitude, 0, group_separator);
}

std::string exact_fixed_text(double value, int decimals) {
  assert(std::isfinite(value));
  std::string text;
  const double magnitude = std::fabs(value);
  const double power = power_of_ten(decimals);
  if (magnitude * power >= kBelowHalfUlpOfOne) {
    // Only a typed answer, a single, comes this large; every single from 2^24 is whole.
    assert(static_cast<double>(static_cast<float>(magnitude)) == magnitude &&
           magnitude == std::floor(magnitude));
    append_large_whole(text, std::signbit(value), static_cast<float>(magnitude), decimals);
    return text;
  }
  append_digits(text, std::signbit(value), nearest_whole_of_product(magnitude, power), decimals,
                '\0');
  return text;
}

std::string rounded_product_fixed_text(double value, int decimals) {
  assert(value >= 0 && decimals > 0);
  std::string text;
  append_digits(text, false,
                static_cast<std::uint64_t>(std::llround(value * power_of_ten(decimals))), decimals,
                '\0');
  return text;
}

void TextPiece::append_to(std::string& text) const {
  if (is_number_) {
    append_number(text, number_);
  } else {
    text += text_;
  }
}

void append_joined(std::string& text, std::initializer_list<TextPiece> pieces) {
  for (const TextPiece& piece : pieces) piece.append_to(text);
}

std::string joined(std::initializer_list<TextPiece> pieces) {
  std::string text;
  append_joined(text, pieces);
  return text;
}

}  // namespace platform
