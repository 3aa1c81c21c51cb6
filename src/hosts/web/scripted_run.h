// The page's scripted mode: a key script typed on a virtual clock, run exactly as the
// headless runner runs it, ending with the runner's end line and the final screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace web {

struct ScriptedRun {
  std::string end_line;           // as the headless runner prints it
  platform::Screen final_screen;  // shown without the cursor, as the runner saves it
};

// `now`: "YYYY-MM-DDTHH:MM:SS", or empty for the local time now. The error is a line for
// the page when the script or the time cannot be read.
struct ScriptedOutcome {
  std::optional<ScriptedRun> run;
  std::string error;
};

ScriptedOutcome run_page_script(std::string_view keys, std::string_view now);

}  // namespace web
