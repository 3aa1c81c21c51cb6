// One command-line argument of the hosts' programs, as "--name" or "--name=value".
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace cli {

struct OptionArgument {
  std::string_view name;
  std::optional<std::string_view> inline_value;  // the part after '=' in --name=value
};

inline OptionArgument split_option(std::string_view arg) {
  const std::size_t eq = arg.find('=');
  if (eq == std::string_view::npos) return {arg, std::nullopt};
  return {arg.substr(0, eq), arg.substr(eq + 1)};
}

}  // namespace cli
