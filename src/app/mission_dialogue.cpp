#include "app/mission_dialogue.h"

#include "app/mission_time_questions.h"
#include "app/orbit_questions.h"

namespace app {

MissionOutcome run_mission(MissionState& state, platform::Console& console) {
  ask_orbit_questions(state, console);
  if (ask_mission_time(state, console) == MissionTimeOutcome::hidden_answer) {
    return MissionOutcome::end_program;
  }
  prepare_track(state);
  ask_display_questions(state, console);
  // The tracking display follows the start prompt; until it exists the menu comes back.
  return MissionOutcome::back_to_menu;
}

}  // namespace app
