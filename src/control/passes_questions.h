// The passes page's questions: where the observer stands and how high a pass must reach.
// Each shows its default in brackets, and Enter alone takes it: the track's start until
// they are first answered, then the previous answers.
#pragma once

#include <string>

#include "mission/mission_state.h"
#include "platform/console.h"

namespace control {

inline constexpr float kMaxObserverLatDeg = 90;
inline constexpr float kMaxObserverLonDeg = 180;

// A default as the questions show it: the number's free-format digits without the blanks
// around them, "28.45" for the single nearest 28.45.
std::string default_answer_text(float value);

// Asks the three questions and keeps the answers in the observer fields.
void ask_pass_questions(mission::MissionState& state, platform::Console& console);

// Whether the list is to hold every object of the track's element file, asked after the
// three questions when the file holds more than one: N, the default, lists the track's own.
bool ask_all_objects(platform::Console& console);

}  // namespace control
