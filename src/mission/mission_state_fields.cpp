/*
 * Finds a mission-state field by its exact name in kFields and writes its current value as text,
 * with the format chosen by the type of the member pointer, so a new table row of an existing type
 * needs no change here.
 */
#include "mission/mission_state_fields.h"

#include <cmath>
#include <type_traits>

#include "platform/printf_format.h"

namespace mission {
namespace {

// "%.9g": every single reads back as itself.
constexpr int kNumberDigits = 9;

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
          // to_string widens the byte to int, so 65 gives "65"; appending the byte itself would
          // add the character 'A'.
          out += std::to_string(value);
        } else if constexpr (std::is_same_v<T, double>) {
          // A count held in a double keeps every digit while it is exact.
          if (std::fabs(value) < platform::kExactWholeLimit && std::trunc(value) == value) {
            platform::append_whole_number(out, value);
          } else {
            // Fractions, NaN and values at or past the limit land here, and nine digits can
            // shorten a double: 12345.678901 becomes 12345.6789.
            platform::append_general_format(out, value, kNumberDigits);
          }
        } else {
          // Only float is left for this branch, and widening it to double is exact.
          platform::append_general_format(out, static_cast<double>(value), kNumberDigits);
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
