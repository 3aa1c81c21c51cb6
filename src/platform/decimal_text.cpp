// Exact decimal conversions on the C library's printf and strtod.
#include "platform/decimal_text.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

std::string fixed_decimal_text(double value, int fraction_digits) {
  const int size = std::snprintf(nullptr, 0, "%.*f", fraction_digits, value);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", fraction_digits, value);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

double decimal_to_double(std::string_view text) {
  const std::string terminated(text);  // strtod needs the end marked
  return std::strtod(terminated.c_str(), nullptr);
}

float decimal_to_float(std::string_view text) {
  const std::string terminated(text);
  return std::strtof(terminated.c_str(), nullptr);
}

}  // namespace platform
