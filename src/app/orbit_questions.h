// The orbit questions: period or altitude (in one of three units) and the inclination;
// the ground track is set up from the answers.
#pragma once

#include <string_view>

#include "mission/mission_state.h"
#include "platform/console.h"

namespace app {

void ask_orbit_questions(mission::MissionState& state, platform::Console& console);

// The altitude answer ("160N" when empty) in km: its leading number times the factor of its
// last character (M statute miles, K kilometres, anything else nautical miles), where an
// answer ending in "KM" is in kilometres; the product is rounded to a single once.
float altitude_answer_km(std::string_view answer);

}  // namespace app
