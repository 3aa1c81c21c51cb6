// The exact decimal digits of a single, worked out with integer arithmetic: a single is a
// whole number below 2^24 times a power of two, so its decimal form ends after at most 149
// places and each digit comes from multiplying the binary fraction by ten.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace platform {

// The leading digits of an exact decimal magnitude 0.d1d2d3... x 10^point.
struct FloatDigits {
  // The most significant digits a single's exact value has (a just-normal single below
  // 2^-125 has 112).
  static constexpr int kCapacity = 112;
  std::array<char, kCapacity> digits{};  // '0' to '9', no trailing zeros
  int count = 0;                         // 0 for zero
  int point = 0;                         // digits before the decimal point; 0 or less below 0.1
};

// Where the digits stop: after `significant` digits, or after `places` digits past the
// point, whichever comes first; the exact value may end sooner.
struct DigitLimit {
  int significant = FloatDigits::kCapacity;
  int places = std::numeric_limits<int>::max();
};

// The leading digits of a finite, non-negative single's exact value, cut (not rounded) at
// the limit.
FloatDigits leading_digits(float magnitude, DigitLimit limit);

}  // namespace platform
