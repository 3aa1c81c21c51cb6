// The headless run of the real program (kept apart so tests can run stand-ins without it).
#include <fstream>

#include "app/program.h"
#include "app/state_dump.h"
#include "hosts/headless/headless_run.h"

namespace headless {

HeadlessRun run_headless(const Options& options, std::string_view script) {
  HeadlessRun run = run_headless_with(
      options, script,
      [](platform::Host& host, mission::MissionState& state, control::TrackObserver* observer) {
        return app::run_program(host, state, observer);
      });
  if (options.state_path) {
    std::ofstream file(*options.state_path, std::ios::binary);
    file << app::state_dump(run.state);
    if (!file) throw HeadlessError("cannot write the state file " + options.state_path->string());
  }
  return run;
}

}  // namespace headless
