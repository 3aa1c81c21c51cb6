// Running a program under a key script and saving its final frame.
#include "hosts/headless/headless_run.h"

#include <array>
#include <cstdio>
#include <system_error>

#include "hosts/headless/snapshot.h"
#include "hosts/headless/trace_writer.h"
#include "hosts/script/civil_time.h"
#include "platform/basic_date.h"

namespace headless {
namespace {

constexpr std::string_view kFinalName = "final";

void make_out_dir(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir)) {
    throw HeadlessError("cannot make the out folder " + dir.string() +
                        (error ? ": " + error.message() : ""));
  }
}

}  // namespace

HeadlessRun run_headless_with(const Options& options, script::ScriptSource& script,
                              const ProgramMain& program) {
  // The host takes the script's first event at once: a script that is bad from its first
  // byte stops the run before any file is made.
  script::ScriptHost host(script, options.now ? *options.now : script::local_time_now(),
                          [&options](const std::string& name, const platform::Screen& screen) {
                            if (options.out_dir) write_snapshot(*options.out_dir, name, screen);
                          });
  if (options.out_dir) make_out_dir(*options.out_dir);
  std::optional<TraceWriter> trace;
  if (options.trace_path) trace.emplace(*options.trace_path);
  HeadlessRun run;
  try {
    run.exit_status = program(host, run.state, trace ? &*trace : nullptr);
  } catch (const platform::HostStop& stop) {
    run.exit_status = stop.exit_status;
  }
  if (trace) trace->close();
  run.ended_by = host.ended_by_script()     ? EndedBy::script
                 : host.ended_by_calendar() ? EndedBy::calendar
                                            : EndedBy::program;
  if (run.ended_by != EndedBy::program) run.exit_status = 0;
  run.cycles = host.cycles();
  run.lock = host.lock_byte();
  run.elapsed_ms = host.elapsed_ms();
  run.final_text = snapshot_text(host.final_screen());
  run.snapshots = host.snapshots();
  if (options.out_dir) write_snapshot(*options.out_dir, kFinalName, host.final_screen());
  return run;
}

HeadlessRun run_headless_with(const Options& options, std::string_view script,
                              const ProgramMain& program) {
  script::ScriptEvents events(script::parse_key_script(script));
  return run_headless_with(options, events, program);
}

std::string result_line(const HeadlessRun& run) {
  char lock[8];
  std::snprintf(lock, sizeof lock, "0x%02x", static_cast<unsigned>(run.lock));
  constexpr std::array<std::string_view, 3> kEndings = {"program", "script", "calendar"};
  return "ended=" + std::string(kEndings.at(static_cast<std::size_t>(run.ended_by))) +
         " exit=" + std::to_string(run.exit_status) + " cycles=" + std::to_string(run.cycles) +
         " lock=" + lock;
}

std::string calendar_end_message() {
  return "the virtual clock would pass the end of 31 December " +
         std::to_string(platform::kLastYear) +
         ", the last day the program's calendar knows; the run ended there";
}

}  // namespace headless
