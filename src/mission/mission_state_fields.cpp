#include "mission/mission_state_fields.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

namespace mission {
namespace {

// Whole numbers of a double below 2^53 are exact, and below 1e9 read as %.9g reads them.
constexpr double kExactWholeLimit = 9007199254740992.0;

void append_number(std::string& out, const char* format, double value) {
  char buffer[40];
  const int length = std::snprintf(buffer, sizeof buffer, format, value);
  out.append(buffer, static_cast<std::size_t>(length));
}

}  // namespace

std::optional<Field> field_named(std::string_view name) {
  for (const Field& field : kFields) {
    if (field.name == name) return field;
  }
  return std::nullopt;
}

void append_field_text(std::string& out, const MissionState& state, const Field& field) {
  std::visit(
      [&out, &state](auto member) {
        const auto& value = state.*member;
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) {
          out += value;
        } else if constexpr (std::is_same_v<T, bool>) {
          out += value ? '1' : '0';
        } else if constexpr (std::is_same_v<T, std::uint8_t>) {
          out += std::to_string(value);
        } else if constexpr (std::is_same_v<T, double>) {
          const bool whole = std::fabs(value) < kExactWholeLimit && std::trunc(value) == value;
          append_number(out, whole ? "%.0f" : "%.9g", value);
        } else {
          append_number(out, "%.9g", static_cast<double>(value));
        }
      },
      field.member);
}

std::string field_text(const MissionState& state, const Field& field) {
  std::string out;
  append_field_text(out, state, field);
  return out;
}

}  // namespace mission
