// The instruction pages and the quick reference, shown in 80-column text mode.
#pragma once

#include "platform/console.h"

namespace screens {

enum class HelpEntry {
  first_page,   // from the launch-site menu
  key_summary,  // from the tracking display (R key)
};

// Shows the pages from the entry page through the notice page, then clears the screen;
// the exit prompt follows.
void show_help_pages(platform::Console& console, HelpEntry entry);

}  // namespace screens
