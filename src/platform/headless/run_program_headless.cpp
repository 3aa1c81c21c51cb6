// The headless run of the real program (kept apart so tests can run stand-ins without it).
#include "app/program.h"
#include "platform/headless/headless_run.h"

namespace headless {

HeadlessRun run_headless(const Options& options, std::string_view script) {
  return run_headless_with(options, script,
                           [](platform::Host& host) { return app::run_program(host); });
}

}  // namespace headless
