// Numbers as PC BASIC prints them (free format and PRINT USING) and reads them (VAL), with
// its rounding and upper-casing.
#include "platform/basic_format.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/decimal_text.h"
#include "platform/float_digits.h"

namespace platform {
namespace {

constexpr int kFreeFormatDigits = 7;     // significant digits of a single
constexpr int kFreeFormatMaxPlaces = 7;  // places after the point before exponent form
constexpr int kDigitGroup = 3;
// Far beyond double range, small enough that sums of exponents stay in an int.
constexpr int kExponentLimit = 100000;

// BASIC has no infinities or NaNs: an overflowed single saturates at the largest one.
float sane_single(float value) {
  if (std::isnan(value)) return 0.0f;
  if (std::isinf(value)) return std::copysign(std::numeric_limits<float>::max(), value);
  return value;
}

// The digit at an index of the digit string; zeros stand beyond both of its ends.
char digit_at(const FloatDigits& decimal, int index) {
  if (index < 0 || index >= decimal.count) return '0';
  return decimal.digits[static_cast<std::size_t>(index)];
}

// ---- formatted print ----

struct NumberField {
  int integer_places = 0;  // "#" before the point
  int decimals = 0;        // "#" after the point
  bool has_point = false;
  bool commas = false;
  int width = 0;  // every "#", "," and "." of the field
};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool starts_number_field(std::string_view format, std::size_t pos) {
  return format[pos] == '#' ||
         (format[pos] == '.' && pos + 1 < format.size() && format[pos + 1] == '#');
}

// A comma belongs to the field only while more of the field follows it.
bool comma_continues_field(std::string_view format, std::size_t pos) {
  return format[pos] == ',' && pos + 1 < format.size() &&
         (format[pos + 1] == '#' || format[pos + 1] == ',' || format[pos + 1] == '.');
}

NumberField read_number_field(std::string_view format, std::size_t& pos) {
  NumberField field;
  for (; pos < format.size() && (format[pos] == '#' || comma_continues_field(format, pos)); ++pos) {
    if (format[pos] == '#') {
      ++field.integer_places;
    } else {
      field.commas = true;
    }
    ++field.width;
  }
  if (pos < format.size() && format[pos] == '.') {
    field.has_point = true;
    ++field.width;
    for (++pos; pos < format.size() && format[pos] == '#'; ++pos) {
      ++field.decimals;
      ++field.width;
    }
  }
  return field;
}

// The number through its field, appended to `out`: the text's length is worked out first,
// so that it is written once, padding and all.
void append_using_number(std::string& out, const NumberField& field, float value) {
  value = sane_single(value);
  // Every digit up to the first place past the field, so that the rounding can see it.
  FloatDigits decimal = leading_digits(std::fabs(value), {.places = field.decimals + 1});
  round_to_digits(decimal, decimal.point + field.decimals, Ties::away_from_zero);
  const int integer_digits = std::max(decimal.point, 0);
  const int commas = field.commas && integer_digits > 0 ? (integer_digits - 1) / kDigitGroup : 0;
  const int fraction_length = field.has_point ? 1 + field.decimals : 0;
  // A negative number that rounds to zero keeps its minus, as BASIC prints it.
  const int sign_length = value < 0 ? 1 : 0;
  // A zero before the point when there is room for it.
  const bool leading_zero = integer_digits == 0 && field.integer_places > 0 &&
                            sign_length + 1 + fraction_length <= field.width;
  const int length = sign_length + (leading_zero ? 1 : integer_digits + commas) + fraction_length;
  if (length > field.width) {
    out += '%';
  } else {
    out.append(static_cast<std::size_t>(field.width - length), ' ');
  }
  if (sign_length > 0) out += '-';
  if (leading_zero) out += '0';
  for (int i = 0; i < integer_digits; ++i) {
    if (i > 0 && (integer_digits - i) % kDigitGroup == 0 && field.commas) {
      out += ',';
    }
    out += digit_at(decimal, i);
  }
  if (field.has_point) {
    out += '.';
    for (int i = decimal.point; i < decimal.point + field.decimals; ++i) {
      out += digit_at(decimal, i);
    }
  }
}

std::string using_character(const UsingItem& item) {
  if (const auto* text = std::get_if<std::string_view>(&item)) {
    return text->empty() ? std::string(" ") : std::string(1, text->front());
  }
  return free_format(std::get<float>(item)).substr(0, 1);
}

// ---- reading numbers ----

bool is_number_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// The value of a digit string (with at most one point) times 10^exponent, correctly
// rounded. Out of double range it is an infinity or zero, never the garbage of a failed
// conversion.
double decimal_value(const std::string& mantissa, int exponent) {
  if (mantissa.find_first_of("123456789") == std::string::npos) return 0.0;
  return decimal_to_double(mantissa + "e" + std::to_string(exponent));
}

}  // namespace

// Whole numbers of up to seven digits read as their digits, which is what the exact
// conversion gives them too; the status panel prints several in every tracking cycle, and
// this way they need no conversion and no allocation.
std::optional<ShortText> plain_free_format(float value) {
  constexpr float kLargestPlainWhole = 9999999.0f;
  if (!(std::fabs(value) <= kLargestPlainWhole && std::trunc(value) == value)) return std::nullopt;
  ShortText text;
  char* const end = text.chars.data() + text.chars.size();
  char* start = end;
  *--start = ' ';
  auto magnitude = static_cast<std::uint32_t>(std::fabs(value));
  do {
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  *--start = value < 0 ? '-' : ' ';
  text.start = static_cast<std::uint8_t>(start - text.chars.data());
  return text;
}

std::string free_format(float value) {
  if (const std::optional<ShortText> plain = plain_free_format(value)) {
    return std::string(plain->view());
  }
  value = sane_single(value);
  std::string text(1, value < 0 ? '-' : ' ');
  // One digit more than are kept, for the rounding to see.
  FloatDigits decimal = leading_digits(std::fabs(value), {.significant = kFreeFormatDigits + 1});
  round_to_digits(decimal, kFreeFormatDigits, Ties::away_from_zero);
  if (decimal.count == 0) return text + "0 ";
  const int digit_count = decimal.count;
  const int places = std::max(0, digit_count - decimal.point);
  if (decimal.point <= kFreeFormatDigits && places <= kFreeFormatMaxPlaces) {
    for (int i = 0; i < decimal.point; ++i) text += digit_at(decimal, i);
    if (places > 0) {
      text += '.';
      for (int i = decimal.point; i < digit_count; ++i) text += digit_at(decimal, i);
    }
  } else {
    append_exponent_form(text, decimal, 'E');
  }
  return text + ' ';
}

std::string format_using(std::string_view format, std::span<const UsingItem> items) {
  std::string out;
  std::size_t next_item = 0;
  for (;;) {
    bool has_field = false;
    for (std::size_t pos = 0; pos < format.size();) {
      const bool number_field = starts_number_field(format, pos);
      if (!number_field && format[pos] != '!') {
        out += format[pos++];
        continue;
      }
      has_field = true;
      if (next_item == items.size()) return out;
      const UsingItem& item = items[next_item++];
      if (!number_field) {
        ++pos;
        out += using_character(item);
      } else {
        const NumberField field = read_number_field(format, pos);
        // An item of the other kind is printed as it stands rather than refused.
        if (const auto* number = std::get_if<float>(&item)) {
          append_using_number(out, field, *number);
        } else {
          out += std::get<std::string_view>(item);
        }
      }
    }
    // Items left over start the format again; without any field it is printed once.
    if (!has_field || next_item == items.size()) return out;
  }
}

NumberScan scan_number(std::string_view text) {
  NumberScan scan;
  std::size_t pos = 0;
  const auto next = [&]() -> char {
    while (pos < text.size() && is_number_blank(text[pos])) ++pos;
    return pos < text.size() ? text[pos] : '\0';
  };
  char c = next();
  const bool negative = c == '-';
  if (c == '+' || c == '-') {
    ++pos;
    c = next();
  }
  std::string mantissa;
  for (; is_digit(c); c = next()) {
    mantissa += c;
    ++pos;
  }
  scan.has_mantissa = !mantissa.empty();
  if (c == '.') {
    scan.has_mantissa = true;
    mantissa += c;
    ++pos;
    for (c = next(); is_digit(c); c = next()) {
      mantissa += c;
      ++pos;
    }
  }
  int exponent = 0;
  if (scan.has_mantissa && is_exponent_letter(c)) {
    ++pos;
    c = next();
    const bool negative_exponent = c == '-';
    if (c == '+' || c == '-') {
      ++pos;
      c = next();
    }
    for (; is_digit(c); c = next()) {
      exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
      ++pos;
    }
    if (negative_exponent) exponent = -exponent;
  }
  scan.length = pos;
  if (scan.has_mantissa) {
    const double magnitude = decimal_value(mantissa, exponent);
    scan.value = negative ? -magnitude : magnitude;
  }
  return scan;
}

double number_value(std::string_view text) {
  return scan_number(text).value;
}

double round_half_even(double value) {
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  const double above_below = value - below;
  double result = below + 1.0;
  if (above_below < 0.5 || (above_below == 0.5 && std::fmod(below, 2.0) == 0.0)) result = below;
  // Keeps the sign of a value that rounds to zero, like nearbyint.
  return result == 0.0 ? std::copysign(0.0, value) : result;
}

std::string upper_case(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace platform
