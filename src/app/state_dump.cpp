#include "app/state_dump.h"

#include <cstdio>
#include <type_traits>

#include "mission/mission_state_fields.h"

namespace app {

std::string state_dump(const mission::MissionState& state) {
  std::string out;
  for_each_field(state, [&out](const char* name, const auto& value) {
    using T = std::decay_t<decltype(value)>;
    out += name;
    out += '=';
    if constexpr (std::is_same_v<T, std::string>) {
      out += value;
    } else if constexpr (std::is_same_v<T, bool>) {
      out += value ? '1' : '0';
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
      out += std::to_string(value);
    } else {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
      out += buffer;
    }
    out += '\n';
  });
  return out;
}

}  // namespace app
