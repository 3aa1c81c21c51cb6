#pragma once

#include <string>

#include "mission/mission_state.h"

namespace app {

// One name=value line per field: numbers with %.9g, texts as they are, flags as 0/1.
std::string state_dump(const mission::MissionState& state);

}  // namespace app
