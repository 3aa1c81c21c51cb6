// The scripted mode on the shared scripted host.
#include "hosts/web/scripted_run.h"

#include <utility>
#include <vector>

#include "app/program.h"
#include "hosts/elements/object_start.h"
#include "hosts/script/civil_time.h"
#include "hosts/script/end_line.h"
#include "hosts/script/key_script.h"
#include "hosts/script/script_host.h"
#include "mission/mission_state.h"
#include "sky/element_set.h"

namespace web {

// With `from` "a.txt" and error "bad" this gives "elements: a.txt: bad"; with `from` empty,
// "elements: bad".
std::string elements_error(const PageElements& elements, const std::string& error) {
  if (elements.from.empty()) return "elements: " + error;
  return "elements: " + std::string(elements.from) + ": " + error;
}

// Inputs are checked in the order time, keys, elements, and the first refusal returns with no run
// and an empty object line, before a host exists.
ScriptedOutcome run_page_script(std::string_view keys, std::string_view now,
                                script::ScriptHost::TurnHook turn,
                                script::ScriptHost::ZoneRule zone,
                                std::optional<PageElements> elements) {
  // The local clock only when no time is given: reading it sets up the time zone.
  const std::optional<platform::ClockReading> start =
      now.empty() ? script::local_time_now() : script::parse_civil_time(now);
  if (!start) {
    return {std::nullopt, script::civil_time_refusal("now=" + std::string(now)), {}};
  }
  std::vector<script::ScriptEvent> events;
  try {
    events = script::parse_key_script(keys);
  } catch (const script::KeyScriptError& error) {
    return {std::nullopt, std::string("keys: ") + error.what(), {}};
  }

  std::string object_line;
  std::optional<sky::ElementSet> set;
  std::vector<sky::ElementSet> file_sets;
  if (elements) {
    // The answers depend on the start: the zone's offset at that local time turns it into the UTC
    // moment the object is worked out for, so `zone` must be callable here.
    const elements::ObjectStart object =
        elements::object_start(sky::pick_element_set(elements->text, elements->object),
                               elements::utc_moment_of(*start, zone(*start)));
    if (!object.error.empty()) return {std::nullopt, elements_error(*elements, object.error), {}};
    object_line = object.object_line;
    set = object.set;
    file_sets = sky::collect_element_sets(elements->text).sets;
    // The object's answers go in front of the script's events: answers A, B and keys C, D reach
    // the host as A, B, C, D.
    std::vector<script::ScriptEvent> typed = elements::answer_events(object);
    typed.insert(typed.end(), events.begin(), events.end());
    events = std::move(typed);
  }

  script::ScriptHost host(std::move(events), *start);
  host.set_turn_hook(turn);
  host.set_zone_rule(zone);
  mission::MissionState state;
  const script::RunEnd end = script::run_scripted(host, [&] {
    // The program gets a pointer into `set`, null without elements, so `set` must outlive the run.
    return app::run_program(host, state, nullptr, set ? &*set : nullptr, file_sets);
  });
  ScriptedRun run{script::end_line(end), host.final_screen()};
  // A calendar end fills the error but keeps the run, so a caller has to look at `error` even when
  // `run` is set.
  std::string error =
      end.ended_by == script::EndedBy::calendar ? script::calendar_end_message() : "";
  return {std::move(run), std::move(error), std::move(object_line)};
}

}  // namespace web
