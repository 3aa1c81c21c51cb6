// What both programs' --version print.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// "znq41 7.0\n": the program's name and the project's version.
std::string version_text(std::string_view program);

}  // namespace cli
