// The credits screen on the way out; the closing wait follows in the screen flow.
#include "screens/closing_screens.h"

#include <cstddef>
#include <cstdint>

#include "screens/credits_texts.h"

namespace screens {

void show_credits_screen(platform::Console& console) {
  constexpr std::uint8_t kNormalColour = 7;
  console.text_mode();  // cleared as well
  // The tracking display may have left another colour in force.
  console.set_colour(kNormalColour);
  const bool locks_set = console.host().sets_keyboard_locks();
  for (std::size_t row = 0; row < kCreditsLines.size(); ++row) {
    console.print_line(row == kCreditsLockKeysRow && !locks_set ? "" : kCreditsLines[row]);
  }
}

}  // namespace screens
