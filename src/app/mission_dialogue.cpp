#include "app/mission_dialogue.h"

namespace app {

// The orbit questions and everything after them come next; until then a recorded
// starting position leads back to the menu.
MissionOutcome run_mission(MissionState&, platform::Console&) {
  return MissionOutcome::back_to_menu;
}

}  // namespace app
