/*
 * Stores the display answer as one upper-case letter, V when it is empty, then holds the program
 * at a prompt whose number is discarded.
 */
#include "app/display_questions.h"

#include "app/short_answer.h"

namespace app {
namespace {

constexpr char kDefaultDisplayType = 'V';

}  // namespace

void ask_display_questions(mission::MissionState& state, platform::Console& console) {
  console.print_line();
  state.display_type = short_answer(
      console.input_text("  ------------> DISPLAY type [V]GA or EGA or CGA"), kDefaultDisplayType);
  console.input_number(" HIT <ENTER> TO START TRACK");
}

}  // namespace app
