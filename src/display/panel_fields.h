// The text of one value of the status panel. A value that is not a number or is infinite (an
// orbit taken to extreme altitudes by the keys) shows as stars of the same width, never as
// "nan" or "inf" and never as a plausible-looking number.
#pragma once

#include <string>
#include <string_view>

namespace display {

// Free format; a non-finite value reads " * ".
std::string free_text(float value);

// Through a format with one numeric field; a non-finite value fills that field with stars.
std::string formatted_text(std::string_view format, float value);

// Through a format with one numeric field followed by one "!" field that takes `text`.
std::string formatted_text(std::string_view format, float value, std::string_view text);

}  // namespace display
