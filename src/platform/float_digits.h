// The exact decimal digits of a single or a double, worked out with integer arithmetic: a
// binary floating-point number is a whole number times a power of two, so its decimal form
// ends after as many places as it has binary ones (at most 149 for a single, 1074 for a
// double) and each digit comes from multiplying the binary fraction by ten.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace platform {

// The leading digits of an exact decimal magnitude 0.d1d2d3... x 10^point.
struct FloatDigits {
  // Every significant digit a single's exact value has (a just-normal single below 2^-125
  // has 112); a double's are cut at this many.
  static constexpr int kCapacity = 112;
  std::array<char, kCapacity> digits{};  // '0' to '9', no trailing zeros
  int count = 0;                         // 0 for zero
  int point = 0;                         // digits before the decimal point; 0 or less below 0.1
  bool more = false;                     // the exact value has non-zero digits past the cut
};

// Where the digits stop: after `significant` digits, or after `places` digits past the
// point, whichever comes first; the exact value may end sooner.
struct DigitLimit {
  int significant = FloatDigits::kCapacity;
  int places = std::numeric_limits<int>::max();
};

// The leading digits of a finite, non-negative number's exact value, cut (not rounded) at
// the limit.
FloatDigits leading_digits(float magnitude, DigitLimit limit);
FloatDigits leading_digits(double magnitude, DigitLimit limit);

// How a digit string exactly halfway between two kept ones rounds.
enum class Ties { away_from_zero, to_even };

// Keeps the first `keep` digits, rounding the exact magnitude the digits were cut from;
// they hold at least the digit after the kept ones, or all there are.
void round_to_digits(FloatDigits& decimal, int keep, Ties ties);

// Writes the decimal digits of `whole` (none for 0) so that they end at `end`, at most 20;
// returns where they start.
char* whole_number_digits(std::uint64_t whole, char* end);

// The digits in exponent form, "1.2345" then the letter, the exponent's sign and at least
// two of its digits: "1.2345E+07".
void append_exponent_form(std::string& out, const FloatDigits& decimal, char letter);

}  // namespace platform
