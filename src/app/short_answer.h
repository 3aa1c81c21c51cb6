// Answers judged by their first character.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The answer upper-cased and cut to its first character; an empty answer gives
// `if_empty`, a single upper-case letter.
inline std::string short_answer(std::string_view typed, char if_empty = 0) {
  // Built from one character rather than assigned, which keeps g++ 12's -Wrestrict quiet.
  if (typed.empty()) return if_empty ? std::string(1, if_empty) : std::string();
  const char c = typed.front();
  return std::string(1, c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
}

}  // namespace app
