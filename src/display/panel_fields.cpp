#include "display/panel_fields.h"

#include <array>
#include <cassert>
#include <cmath>

#include "platform/basic_format.h"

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
std::string starred(std::string_view format, std::string_view text) {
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
  return std::string(out.data(), format.size());
}

}  // namespace

std::string free_text(float value) {
  return std::isfinite(value) ? platform::free_format(value) : std::string(kNonFiniteFree);
}

std::string formatted_text(std::string_view format, float value) {
  if (!std::isfinite(value)) return starred(format, {});
  const platform::UsingItem items[] = {value};
  return platform::format_using(format, items);
}

std::string formatted_text(std::string_view format, float value, std::string_view text) {
  if (!std::isfinite(value)) return starred(format, text);
  const platform::UsingItem items[] = {value, text};
  return platform::format_using(format, items);
}

}  // namespace display
