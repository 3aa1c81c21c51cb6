#include "display/panel_fields.h"

#include <array>
#include <cassert>
#include <cmath>

namespace display {

namespace {

constexpr std::string_view kNonFiniteFree = " * ";
constexpr char kNonFiniteDigit = '*';
constexpr std::size_t kMaxFormatLength = 32;

bool continues_number_field(char c) {
  return c == '#' || c == ',' || c == '.';
}

// The format as printed for a value that has no digits to show: the numeric field (its
// first run of "#", "," and ".") all stars, the "!" field the first character of `text`.
void print_starred(platform::Console& console, std::string_view format, std::string_view text) {
  assert(format.size() <= kMaxFormatLength);
  std::array<char, kMaxFormatLength> out{};
  bool in_field = false;
  bool field_done = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (!field_done && (c == '#' || (in_field && continues_number_field(c)))) {
      in_field = true;
      out[i] = kNonFiniteDigit;
      continue;
    }
    field_done = field_done || in_field;
    if (c == '!') {
      out[i] = text.empty() ? ' ' : text.front();
    } else {
      out[i] = c;
    }
  }
  console.print(std::string_view(out.data(), format.size()));
}

}  // namespace

void print_free(platform::Console& console, float value) {
  if (std::isfinite(value)) {
    console.print_number(value);
  } else {
    console.print(kNonFiniteFree);
  }
}

void print_formatted(platform::Console& console, std::string_view format, float value) {
  if (std::isfinite(value)) {
    console.print_using(format, {value});
  } else {
    print_starred(console, format, {});
  }
}

void print_formatted(platform::Console& console, std::string_view format, float value,
                     std::string_view text) {
  if (std::isfinite(value)) {
    console.print_using(format, {value, text});
  } else {
    print_starred(console, format, text);
  }
}

}  // namespace display
