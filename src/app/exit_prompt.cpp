/*
 * Asks whether to go on or leave, and carries out the last steps before the program ends.
 */
#include "app/exit_prompt.h"

#include "app/short_answer.h"

namespace app {

constexpr double kClosingWaitS = 15.0;

bool exit_prompt_continues(platform::Console& console) {
  console.print_line();
  console.print_line("To exit the program just hit ENTER");
  const std::string answer =
      console.input_text("To continue using the program hit C (for continue) and then ENTER");
  // Only the first letter counts, so "continue" goes on, while an empty answer compares as empty
  // text and leaves.
  return short_answer(answer) == "C";
}

void run_closing(std::uint8_t saved_keyboard_status, platform::Console& console) {
  console.write_lock_byte(saved_keyboard_status);
  console.wait_key_or_timeout(kClosingWaitS);
}

}  // namespace app
