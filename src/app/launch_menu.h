// The launch-site menu and the questions that fix the starting position.
#pragma once

#include "mission/mission_state.h"
#include "platform/console.h"

namespace app {

enum class MenuOutcome {
  start_position_set,  // a launch site or an on-orbit start was recorded
  instructions,        // choice 8
};

// Shows the menu until an answer selects a choice, then asks that choice's questions.
MenuOutcome run_launch_menu(mission::MissionState& state, platform::Console& console);

// The menu answer reduced to a choice from 1 to 8, or 0 to show the menu again.
int menu_choice(float answer);

}  // namespace app
