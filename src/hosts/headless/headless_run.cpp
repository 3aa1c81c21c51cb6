// Running a program under a key script and saving its final frame.
#include "hosts/headless/headless_run.h"

#include <system_error>

#include "hosts/headless/snapshot.h"
#include "hosts/headless/trace_writer.h"
#include "hosts/script/civil_time.h"
#include "hosts/script/end_line.h"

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

HeadlessRun run_headless_with(const Options& options, std::string_view script,
                              const ProgramMain& program) {
  std::vector<script::ScriptEvent> events = script::parse_key_script(script);
  if (options.out_dir) make_out_dir(*options.out_dir);

  script::ScriptHost host(std::move(events), options.now ? *options.now : script::local_time_now(),
                          [&options](const std::string& name, const platform::Screen& screen) {
                            if (options.out_dir) write_snapshot(*options.out_dir, name, screen);
                          });
  std::optional<TraceWriter> trace;
  if (options.trace_path) trace.emplace(*options.trace_path);
  HeadlessRun run;
  try {
    run.exit_status = program(host, run.state, trace ? &*trace : nullptr);
  } catch (const platform::HostStop& stop) {
    run.exit_status = stop.exit_status;
  }
  run.ended_by = host.ended_by_script() ? EndedBy::script : EndedBy::program;
  if (run.ended_by == EndedBy::script) run.exit_status = 0;
  run.cycles = host.cycles();
  run.lock = host.lock_byte();
  run.elapsed_ms = host.elapsed_ms();
  run.final_text = snapshot_text(host.final_screen());
  run.snapshots = host.snapshots();
  if (options.out_dir) write_snapshot(*options.out_dir, kFinalName, host.final_screen());
  return run;
}

std::string result_line(const HeadlessRun& run) {
  return script::end_line({run.ended_by == EndedBy::script, run.exit_status, run.cycles, run.lock});
}

}  // namespace headless
