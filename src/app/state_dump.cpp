/*
 * Builds the dump by walking the table mission::kFields, which decides the fields shown and their
 * order.
 */
#include "app/state_dump.h"

#include "mission/mission_state_fields.h"

namespace app {

std::string state_dump(const mission::MissionState& state) {
  std::string out;
  for (const mission::Field& field : mission::kFields) {
    out += field.name;
    out += '=';
    mission::append_field_text(out, state, field);
    out += '\n';
  }
  return out;
}

}  // namespace app
