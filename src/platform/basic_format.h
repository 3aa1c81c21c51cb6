// Numbers as the PC BASIC of the program's era prints and reads them. All numbers are
// IEEE singles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Free format: " 12 ", "-100 ", " 28.45 ", " .5 ", " 1.234568E+07 ", " 1E-08 ".
std::string free_format(float value);

// A short text held in place, for the numbers printed in every tracking cycle.
struct ShortText {
  std::array<char, 10> chars{};
  std::uint8_t start = 0;  // the text runs from here to the end
  std::string_view view() const { return {chars.data() + start, chars.size() - start}; }
};

// The free format of a whole number of up to seven digits; none for any other number.
std::optional<ShortText> plain_free_format(float value);

// One item of a formatted print: a number or a text.
using UsingItem = std::variant<float, std::string_view>;

// Formatted print through a format string of "#", ".", ",", "!" fields; a number too wide
// for its field is printed in full after a "%". The format is reused while items remain.
std::string format_using(std::string_view format, std::span<const UsingItem> items);

// The number at the start of a text, blanks skipped anywhere; 0 when there is none.
double number_value(std::string_view text);

// The number at the start of a text and how far it reaches, so that line input can tell a
// field that is one whole number from one that only starts with a number.
struct NumberScan {
  double value = 0;           // a number beyond double range is an infinity
  std::size_t length = 0;     // characters read, skipped blanks included
  bool has_mantissa = false;  // a digit or a decimal point was read
};
NumberScan scan_number(std::string_view text);

// Nearest whole number, halves to the even neighbour.
double round_half_even(double value);

// a to z become A to Z; every other byte stays.
std::string upper_case(std::string_view text);

}  // namespace platform
