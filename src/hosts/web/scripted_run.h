// The page's scripted mode: a key script typed on a virtual clock, run exactly as the
// headless runner runs it, ending with the runner's end line and the final screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hosts/script/civil_time.h"
#include "hosts/script/script_host.h"
#include "platform/screen.h"

namespace web {

struct ScriptedRun {
  std::string end_line;           // as the headless runner prints it
  platform::Screen final_screen;  // shown without the cursor, as the runner saves it
};

// `now`: "YYYY-MM-DDTHH:MM:SS", or empty for the local time now. The error is a line for
// the page when the script or the time cannot be read (no run), or when the calendar ended
// the run (the run is there, but no end line stands for it), as the runner refuses both.
struct ScriptedOutcome {
  std::optional<ScriptedRun> run;
  std::string error;
  std::string object_line;  // with element sets: the object and the age of its elements
};

// An element set's text and the choice among its sets (the page's elements= and object=):
// the object's on-orbit answers are typed ahead of the key script. `from` is the address
// the text was fetched from, which its error names first as --elements does, or empty.
struct PageElements {
  std::string_view text;
  std::string_view object;
  std::string_view from = {};
};

// The error of an object's start from `elements`, as the page shows it after "error: ".
std::string elements_error(const PageElements& elements, const std::string& error);

// `turn` is called now and then as the run goes on (script::ScriptHost::set_turn_hook).
// `zone`: the time-zone rules of the virtual clock (the page gives the browser's).
ScriptedOutcome run_page_script(std::string_view keys, std::string_view now,
                                script::ScriptHost::TurnHook turn = nullptr,
                                script::ScriptHost::ZoneRule zone = script::system_utc_offset_s,
                                std::optional<PageElements> elements = std::nullopt);

}  // namespace web
