// The headless run of the real program (kept apart so tests can run stand-ins without it).
#include "app/program.h"
#include "app/state_dump.h"
#include "hosts/headless/headless_run.h"
#include "hosts/headless/output_file.h"

namespace headless {

// Binds the general runner to the real program and, once the run has returned, writes the state
// file if one was asked for.
HeadlessRun run_headless(const Options& options, script::ScriptSource& script,
                         const std::optional<files::FileId>& key_script_file) {
  HeadlessRun run = run_headless_with(
      options, script,
      FileProgramMain([](platform::Host& host, mission::MissionState& state,
                         control::TrackObserver* observer, const sky::ElementSet* elements,
                         std::span<const sky::ElementSet> file_sets) {
        return app::run_program(host, state, observer, elements, file_sets);
      }),
      key_script_file);
  // Reached only when the run returns: one ended by an exception writes no state, while a calendar
  // end, reported in the result, still does.
  if (options.state_path) {
    write_whole_file(*options.state_path, app::state_dump(run.state), "the state file");
  }
  return run;
}

HeadlessRun run_headless(const Options& options, std::string_view script) {
  // Text in memory has no file, so no identity is passed on.
  script::ScriptEvents events(script::parse_key_script(script));
  return run_headless(options, events);
}

}  // namespace headless
