// Decimal text to binary floating point and back, exactly, through the C library: its
// conversions round correctly in every libc this program is built with, where the
// standard library's floating-point to_chars and from_chars are not always there.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `value` in fixed notation with `fraction_digits` digits after the point, each digit
// exact (no rounding happens when the value has that many or fewer).
std::string fixed_decimal_text(double value, int fraction_digits);

// The nearest double / float to a plain decimal ("123", "1.5", "1.5e-3", an optional
// leading sign); an infinity beyond the range, zero or a subnormal below it. The caller
// checks the form; text that is not one of these gives 0.
double decimal_to_double(std::string_view text);
float decimal_to_float(std::string_view text);

}  // namespace platform
