// The page's scripted mode: a key script typed on a virtual clock, run exactly as the
// headless runner runs it, ending with the runner's end line and the final frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render.h"

namespace web {

struct ScriptedRun {
  std::string end_line;  // as the headless runner prints it
  platform::RgbImage final_frame;
};

// `now`: "YYYY-MM-DDTHH:MM:SS", or empty for the local time now. The error is a line for
// the page when the script or the time cannot be read.
struct ScriptedOutcome {
  std::optional<ScriptedRun> run;
  std::string error;
};

ScriptedOutcome run_scripted(std::string_view keys, std::string_view now);

}  // namespace web
