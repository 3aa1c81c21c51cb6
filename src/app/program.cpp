// The screen flow. Start-up saves the keyboard lock byte and fixes the constants; then the
// launch-site menu leads either through the mission dialogue to the tracking display or to
// the help pages. The help pages end at the exit prompt, which returns to the menu or ends
// the program; the End key ends through the credits screen and the closing wait.
#include "app/program.h"

#include <optional>
#include <utility>
#include <vector>

#include "app/exit_prompt.h"
#include "app/launch_menu.h"
#include "app/mission_dialogue.h"
#include "app/start_up.h"
#include "mission/mission_state.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "screens/closing_screens.h"
#include "screens/help_pages.h"
#include "sky/real_object.h"

namespace app {

namespace {

int run_screens(mission::MissionState& state, platform::Console& console,
                control::TrackObserver* observer, std::optional<sky::RealObject> object) {
  start_up(state, console);
  platform::Host& host = console.host();
  for (;;) {
    host.phase_changed(platform::ProgramPhase::dialogue);
    if (run_launch_menu(state, console) == MenuOutcome::instructions) {
      host.phase_changed(platform::ProgramPhase::help);
      screens::show_help_pages(console, screens::HelpEntry::first_page);
    } else {
      const MissionOutcome outcome =
          run_mission(state, console, observer, object ? &*object : nullptr);
      object.reset();  // a rerun's track is typed by hand
      switch (outcome) {
        case MissionOutcome::end_program:
          return 0;
        case MissionOutcome::rerun:
          host.phase_changed(platform::ProgramPhase::help);
          screens::show_help_pages(console, screens::HelpEntry::key_summary);
          break;
        case MissionOutcome::end_key:
          host.phase_changed(platform::ProgramPhase::closing);
          screens::show_credits_screen(console);
          run_closing(state.saved_keyboard_status, console);
          return 0;
      }
    }
    if (!exit_prompt_continues(console)) return 0;
  }
}

}  // namespace

int run_program(platform::Host& host, mission::MissionState& state,
                control::TrackObserver* observer, const sky::ElementSet* first_track_elements,
                std::span<const sky::ElementSet> first_track_file_sets) {
  platform::Screen screen;
  platform::Console console(screen, host);
  std::optional<sky::RealObject> object;
  if (first_track_elements != nullptr) {
    object.emplace(
        *first_track_elements,
        std::vector<sky::ElementSet>(first_track_file_sets.begin(), first_track_file_sets.end()));
  }
  const int exit_status = run_screens(state, console, observer, std::move(object));
  host.program_ended(screen);
  return exit_status;
}

}  // namespace app
