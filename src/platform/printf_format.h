// Numbers as the C library's printf writes them in two of its conversions, worked out from
// the exact digits of float_digits.h: the same text, byte for byte, without its exact
// decimal expansion, for texts written many times a second.
#pragma once

#include <string>

namespace platform {

// Whole numbers below 2^53 are exact in a double, and so is every one of their digits.
inline constexpr double kExactWholeLimit = 9007199254740992.0;

// "%.<significant>g": the exact value rounded to that many digits, halves to even, in
// fixed form from 10^-4 up to below 10^significant and in exponent form ("1.5e+09")
// beyond, trailing zeros dropped; "inf", "nan", each with its "-" when the sign is set.
// `significant` is 1 to 111.
void append_general_format(std::string& out, double value, int significant);

// "%.0f" of a whole number whose magnitude is below kExactWholeLimit: every digit, "-0" for minus
// zero.
void append_whole_number(std::string& out, double value);

}  // namespace platform
