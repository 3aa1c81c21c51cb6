// The identification the hidden answer shows.
#pragma once

#include <string_view>

namespace app {

constexpr std::string_view kIdText = "Z41P7";       // five characters, shown by the hidden answer
constexpr std::string_view kHiddenAnswer = "WHO?";  // four characters, compared upper-cased

}  // namespace app
