// Answers judged by their first character.
#pragma once

#include <string>
#include <string_view>

#include "platform/basic_format.h"

namespace app {

// The answer upper-cased and cut to its first character; an empty answer gives
// `if_empty`, a single upper-case letter (or nothing).
inline std::string short_answer(std::string_view typed, char if_empty = 0) {
  // Built rather than assigned from a literal, which keeps g++ 12's -Wrestrict quiet.
  if (typed.empty()) return if_empty ? std::string(1, if_empty) : std::string();
  return platform::upper_case(typed.substr(0, 1));
}

}  // namespace app
