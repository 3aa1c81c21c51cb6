/*
 * Quotes a piece of user text for a message, and makes a moment of a year and its day.
 */
#include "sky/element_text.h"

#include <algorithm>

#include "platform/basic_date.h"
#include "sky/element_set.h"

namespace sky {

namespace {

constexpr std::size_t kQuotedChars = 24;

bool is_continuation_byte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string quoted_text(std::string_view text) {
  std::size_t cut = std::min(text.size(), kQuotedChars);
  // Three steps back reach the lead byte of a UTF-8 character of up to four bytes, which is then
  // left out whole.
  for (int back = 0; back < 3 && cut > 0 && cut < text.size() && is_continuation_byte(text[cut]);
       ++back) {
    --cut;
  }
  std::string result = "\"" + printable_text(text.substr(0, cut));
  if (cut < text.size()) result += "...";
  return result + "\"";
}

UtcMoment epoch_moment(int year, double day_of_year) {
  return UtcMoment{platform::serial_from_date(year, 1, 1) + (day_of_year - 1.0)};
}

}  // namespace sky
