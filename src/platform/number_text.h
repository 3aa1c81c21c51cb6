// Numbers written as text by the program itself, and lines and messages built from pieces
// in one call out of line. A chain of string additions is expanded in place at every use,
// and the C library's printf, which the page would otherwise carry for a few numbers,
// is large.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// 525600 as "525600", or as "525,600" with a separator between groups of three digits.
void append_number(std::string& text, std::int64_t number, char group_separator = '\0');

// The most decimals the fixed-point writers take: 10^15 and the scaled values are exact.
inline constexpr int kMaxFixedDecimals = 15;

// `value` with `decimals` digits after the point (none and no point for 0), rounded as the
// C library's "%.*f" rounds it: the exact binary value to the nearest, halves to even, the
// sign kept on a value that rounds to zero ("-0.0"). For a finite value whose magnitude
// times 10^decimals is below 2^52, or a whole single (a typed answer of any size).
std::string exact_fixed_text(double value, int decimals);

// A value that is not negative with `decimals` digits after the point, at least one,
// rounded as std::lround rounds value * 10^decimals: halves away from zero.
std::string rounded_product_fixed_text(double value, int decimals);

// A text, or a whole number written in decimal.
class TextPiece {
 public:
  TextPiece(std::string_view text) : text_(text) {}
  TextPiece(const char* text) : text_(text) {}
  TextPiece(const std::string& text) : text_(text) {}
  template <std::integral Number>
  TextPiece(Number number) : number_(static_cast<std::int64_t>(number)), is_number_(true) {}
  // A character or a truth value is not a number: pass std::string_view(&c, 1) or a text.
  TextPiece(char) = delete;
  TextPiece(bool) = delete;

  void append_to(std::string& text) const;

 private:
  std::string_view text_;
  std::int64_t number_ = 0;
  bool is_number_ = false;
};

// The pieces one after the other.
std::string joined(std::initializer_list<TextPiece> pieces);
void append_joined(std::string& text, std::initializer_list<TextPiece> pieces);

}  // namespace platform
