// The credits screen on the way out; the closing wait follows in the screen flow.
#include "screens/closing_screens.h"

#include <cstdint>

#include "screens/credits_texts.h"

namespace screens {

void show_credits_screen(platform::Console& console) {
  constexpr std::uint8_t kNormalColour = 7;
  console.text_mode();  // cleared as well
  // The tracking display may have left another colour in force.
  console.set_colour(kNormalColour);
  for (std::string_view line : kCreditsLines) console.print_line(line);
}

}  // namespace screens
