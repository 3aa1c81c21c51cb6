/*
 * Takes one mission from the orbit questions to the end of tracking, all steps sharing one state;
 * the hidden answer leaves before any track is prepared.
 */
#include "app/mission_dialogue.h"

#include "app/display_questions.h"
#include "app/mission_time_questions.h"
#include "app/orbit_questions.h"
#include "app/prepare_track.h"
#include "control/tracking_loop.h"

namespace app {

MissionOutcome run_mission(mission::MissionState& state, platform::Console& console,
                           control::TrackObserver* observer, const sky::RealObject* object) {
  ask_orbit_questions(state, console);
  if (ask_mission_time(state, console) == MissionTimeOutcome::hidden_answer) {
    return MissionOutcome::end_program;
  }
  // Works from the mission time just answered, so it must follow that question.
  prepare_track(state);
  ask_display_questions(state, console);
  return control::run_track(state, console, observer, object) == control::TrackExit::rerun
             ? MissionOutcome::rerun
             : MissionOutcome::end_key;
}

}  // namespace app
