// The number formats as they were first written: every digit of the single's exact value
// from the C library's fixed-point expansion, then rounded as text. Slow, and plainly
// right; the program's own digit arithmetic is checked against it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/decimal_text.h"

namespace reference {

// Every float has an exact decimal form with at most 149 digits after the point.
constexpr int kExactFractionDigits = 149;

// The binary places of a float, as many as the decimal places of its exact value: asking
// the library for no more spares it a hundred zeros for most singles. At least one, so
// that the text has its point.
inline int exact_places(float magnitude) {
  const auto wide = static_cast<double>(magnitude);
  int places = 1;
  while (places < kExactFractionDigits) {
    const double scaled = std::ldexp(wide, places);
    if (std::trunc(scaled) == scaled) break;
    ++places;
  }
  return places;
}

// An exact decimal magnitude 0.d1d2d3... x 10^point; no leading or trailing zero digits.
struct Decimal {
  std::string digits;  // empty for zero
  int point = 0;       // digits before the decimal point; 0 or less below 0.1
};

inline float sane_single(float value) {
  if (std::isnan(value)) return 0.0f;
  if (std::isinf(value)) return std::copysign(std::numeric_limits<float>::max(), value);
  return value;
}

inline Decimal exact_decimal(float magnitude) {
  const std::string text =
      platform::fixed_decimal_text(static_cast<double>(magnitude), exact_places(magnitude));
  const std::size_t dot = text.find('.');
  std::string all(text.substr(0, dot));
  all += text.substr(dot + 1);
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return {};
  const std::size_t last = all.find_last_not_of('0');
  return {all.substr(first, last - first + 1), static_cast<int>(dot) - static_cast<int>(first)};
}

// Keeps the first `keep` digits, rounding the magnitude half away from zero.
inline void round_to_digits(Decimal& decimal, int keep) {
  if (static_cast<int>(decimal.digits.size()) <= keep) return;
  if (keep < 0) {
    decimal = {};
    return;
  }
  const bool round_up = decimal.digits[static_cast<std::size_t>(keep)] >= '5';
  decimal.digits.resize(static_cast<std::size_t>(keep));
  if (round_up) {
    int i = keep - 1;
    for (; i >= 0 && decimal.digits[static_cast<std::size_t>(i)] == '9'; --i) {
      decimal.digits[static_cast<std::size_t>(i)] = '0';
    }
    if (i < 0) {
      decimal.digits.insert(decimal.digits.begin(), '1');
      ++decimal.point;
    } else {
      ++decimal.digits[static_cast<std::size_t>(i)];
    }
  }
  const std::size_t last = decimal.digits.find_last_not_of('0');
  decimal.digits.resize(last == std::string::npos ? 0 : last + 1);
  if (decimal.digits.empty()) decimal.point = 0;
}

inline char digit_at(const Decimal& decimal, int index) {
  if (index < 0 || index >= static_cast<int>(decimal.digits.size())) return '0';
  return decimal.digits[static_cast<std::size_t>(index)];
}

inline std::string exponent_form(const Decimal& decimal) {
  std::string text(1, decimal.digits.front());
  if (decimal.digits.size() > 1) {
    text += '.';
    text += decimal.digits.substr(1);
  }
  const int exponent = decimal.point - 1;
  text += exponent < 0 ? "E-" : "E+";
  const std::string exponent_digits = std::to_string(std::abs(exponent));
  text.append(2 - std::min<std::size_t>(2, exponent_digits.size()), '0');
  return text + exponent_digits;
}

// The free format of a value whose exact magnitude is `exact`.
inline std::string free_format(bool negative, Decimal decimal) {
  std::string text(1, negative ? '-' : ' ');
  round_to_digits(decimal, 7);
  if (decimal.digits.empty()) return text + "0 ";
  const int digit_count = static_cast<int>(decimal.digits.size());
  const int places = std::max(0, digit_count - decimal.point);
  if (decimal.point <= 7 && places <= 7) {
    for (int i = 0; i < decimal.point; ++i) text += digit_at(decimal, i);
    if (places > 0) {
      text += '.';
      for (int i = decimal.point; i < digit_count; ++i) text += digit_at(decimal, i);
    }
  } else {
    text += exponent_form(decimal);
  }
  return text + ' ';
}

// A numeric field of a formatted print: "#" before and after the point, commas or not.
struct NumberField {
  int integer_places = 0;
  int decimals = 0;
  bool has_point = false;
  bool commas = false;
  int width = 0;
};

inline std::string group_thousands(const std::string& digits) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

inline std::string using_number(const NumberField& field, bool negative, Decimal decimal) {
  round_to_digits(decimal, decimal.point + field.decimals);
  std::string integer;
  for (int i = 0; i < decimal.point; ++i) integer += digit_at(decimal, i);
  if (field.commas) integer = group_thousands(integer);
  std::string fraction;
  if (field.has_point) {
    fraction = ".";
    for (int i = decimal.point; i < decimal.point + field.decimals; ++i) {
      fraction += digit_at(decimal, i);
    }
  }
  const std::string sign = negative ? "-" : "";
  const auto width = static_cast<std::size_t>(field.width);
  std::string text = sign + integer + fraction;
  if (integer.empty() && field.integer_places > 0) {
    std::string with_zero = sign + "0" + fraction;
    if (with_zero.size() <= width) text = std::move(with_zero);
  }
  if (text.size() > width) return "%" + text;
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace reference
