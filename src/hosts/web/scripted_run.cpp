// The scripted mode on the shared scripted host.
#include "hosts/web/scripted_run.h"

#include <utility>
#include <vector>

#include "app/program.h"
#include "hosts/script/civil_time.h"
#include "hosts/script/end_line.h"
#include "hosts/script/key_script.h"
#include "hosts/script/script_host.h"
#include "mission/mission_state.h"

namespace web {

ScriptedOutcome run_scripted(std::string_view keys, std::string_view now) {
  std::optional<platform::ClockReading> start = script::local_time_now();
  if (!now.empty()) start = script::parse_civil_time(now);
  if (!start) return {std::nullopt, "now: expected YYYY-MM-DDTHH:MM:SS, got " + std::string(now)};
  std::vector<script::ScriptEvent> events;
  try {
    events = script::parse_key_script(keys);
  } catch (const script::KeyScriptError& error) {
    return {std::nullopt, std::string("keys: ") + error.what()};
  }

  script::ScriptHost host(std::move(events), *start);
  mission::MissionState state;
  int exit_status = 0;
  try {
    exit_status = app::run_program(host, state);
  } catch (const platform::HostStop& stop) {
    exit_status = stop.exit_status;
  }
  // A run the script ended counts as a success, as in the headless runner.
  if (host.ended_by_script()) exit_status = 0;
  ScriptedRun run{
      script::end_line({host.ended_by_script(), exit_status, host.cycles(), host.lock_byte()}),
      platform::render(host.final_screen(), false)};
  return {std::move(run), {}};
}

}  // namespace web
