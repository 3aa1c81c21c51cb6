/*
 * Writes a double as text by taking its sign first, then its decimal digits and the place of the
 * point, and picking a layout from that place. In the general format the digits are rounded before
 * the layout is chosen, so a carry can change the form. Whole numbers skip that path and convert
 * through an integer.
 */
#include "platform/printf_format.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "platform/float_digits.h"

namespace platform {
namespace {

constexpr int kLowestFixedExponent = -4;  // below 10^-4, %g takes the exponent form
constexpr int kMaxWholeDigits = 16;       // of a whole number below 2^53

// The rounded digits in fixed form: "0.00123", "1230", "12.3".
void append_fixed_form(std::string& out, const FloatDigits& decimal) {
  const auto count = static_cast<std::size_t>(decimal.count);
  // Digits 123 with point -2 give two zeros after "0.", so 0.00123; with point 2 they split into
  // 12.3.
  if (decimal.point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-decimal.point), '0');
    out.append(decimal.digits.data(), count);
    return;
  }
  const auto point = static_cast<std::size_t>(decimal.point);
  if (count <= point) {
    out.append(decimal.digits.data(), count);
    out.append(point - count, '0');
    return;
  }
  out.append(decimal.digits.data(), point);
  out += '.';
  out.append(decimal.digits.data() + point, count - point);
}

}  // namespace

void append_general_format(std::string& out, double value, int significant) {
  // Strictly below the capacity, because one digit more than `significant` is requested.
  assert(significant >= 1 && significant < FloatDigits::kCapacity);
  if (std::signbit(value)) out += '-';
  if (std::isnan(value)) {
    out += "nan";
    return;
  }
  const double magnitude = std::fabs(value);
  if (std::isinf(magnitude)) {
    out += "inf";
    return;
  }
  // One digit more than are kept, and whether any follow it, for the rounding to see.
  FloatDigits decimal = leading_digits(magnitude, {.significant = significant + 1});
  round_to_digits(decimal, significant, Ties::to_even);
  if (decimal.count == 0) {
    out += '0';
    return;
  }
  // Taken after rounding: 999999.5 to six digits carries to 1000000, whose exponent 6 is no longer
  // below 6, giving "1e+06".
  const int exponent = decimal.point - 1;
  if (exponent >= kLowestFixedExponent && exponent < significant) {
    append_fixed_form(out, decimal);
  } else {
    append_exponent_form(out, decimal, 'e');
  }
}

void append_whole_number(std::string& out, double value) {
  assert(std::fabs(value) < kExactWholeLimit && std::trunc(value) == value);
  if (std::signbit(value)) out += '-';
  const auto whole = static_cast<std::uint64_t>(std::fabs(value));
  if (whole == 0) {
    out += '0';
    return;
  }
  std::array<char, kMaxWholeDigits> text;
  char* const end = text.data() + text.size();
  out.append(whole_number_digits(whole, end), end);
}

}  // namespace platform
