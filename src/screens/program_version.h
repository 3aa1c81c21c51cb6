// The program's version as its screens show it: the build's project version.
#pragma once

#include <string_view>

namespace screens {

inline constexpr std::string_view kProgramVersion = ZNQ_VERSION;

}  // namespace screens
