// Running a program under a key script and saving its final frame.
#include "hosts/headless/headless_run.h"

#include <system_error>
#include <utility>

#include "hosts/element_file/element_file.h"
#include "hosts/elements/object_start.h"
#include "hosts/headless/passes_writer.h"
#include "hosts/headless/run_files.h"
#include "hosts/headless/run_observer.h"
#include "hosts/headless/snapshot.h"
#include "hosts/headless/trace_writer.h"
#include "hosts/script/civil_time.h"
#include "hosts/script/end_line.h"
#include "platform/basic_date.h"

namespace headless {
namespace {

// A folder that is already there is accepted. The is_directory test is for a path that gave no
// error and yet is no folder.
void make_out_dir(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!error && std::filesystem::is_directory(dir)) return;
  std::string why = error ? ": " + error.message() : "";
  // The lookups below take an error_code so that searching for the cause cannot throw in place of
  // the HeadlessError. is_symlink looks at the link itself and exists follows it, so the two
  // together pick out a link whose target is gone.
  std::error_code ignored;
  if (std::filesystem::is_symlink(dir, ignored) && !std::filesystem::exists(dir, ignored)) {
    why = ": it is a symbolic link to " + std::filesystem::read_symlink(dir, ignored).string() +
          ", which does not exist";
  }
  throw HeadlessError("cannot make the out folder " + dir.string() + why);
}

}  // namespace

// The order of steps matters. The roles of the files are checked, the elements read and the
// script's first event taken before the out folder, the trace and the passes file are made, so a
// failure in the early steps leaves none of these behind. The results are copied out only after
// the program has ended and both writers are closed.
HeadlessRun run_headless_with(const Options& options, script::ScriptSource& script,
                              const FileProgramMain& program,
                              const std::optional<files::FileId>& key_script_file) {
  const RunFiles run_files(options, key_script_file);
  run_files.check_apart();
  // Read once, so that the host's clock and the moment given to the element file agree.
  const platform::ClockReading start = options.now ? *options.now : script::local_time_now();
  HeadlessRun run;
  std::vector<script::ScriptEvent> answers;
  std::optional<sky::ElementSet> elements;
  std::vector<sky::ElementSet> file_sets;
  if (options.elements_path) {
    // The moment is passed as a function, worked out only when read_elements calls it.
    element_file::ElementsRead read = element_file::read_elements(
        *options.elements_path, options.refresh, options.object,
        [&] { return elements::utc_moment_of(start, options.zone(start)); });
    if (options.note_to != nullptr) {
      for (const std::string& note : read.notes) options.note_to(note);
    }
    const elements::ObjectStart& object = read.start;
    if (!object.error.empty()) throw HeadlessError(object.error + "; nothing was written");
    run.object_line = object.object_line;
    if (options.object_line_to != nullptr) options.object_line_to(object.object_line);
    answers = elements::answer_events(object);
    // Without an element file this stays empty, and the program is given a null pointer for its
    // set.
    elements = object.set;
    file_sets = std::move(read.file_sets);  // every object, for the passes page
  }
  // Gives the answers first and then the script's own events; with no answers the script starts at
  // once. It refers to the caller's script, which has to outlive it.
  script::ScriptAfterPrefix typed(std::move(answers), script);
  // The host takes the script's first event at once: a script that is bad from its first
  // byte stops the run before any file is made.
  script::ScriptHost host(
      typed, start,
      [&options, &run_files](const std::string& name, const platform::Screen& screen) {
        if (!options.out_dir) return;
        // Snapshot names arrive while the program runs, so each is checked here, before its file
        // is written.
        run_files.check_snapshot(name);
        write_snapshot(*options.out_dir, name, screen);
      });
  host.set_zone_rule(options.zone);
  // Made ahead of the two writers, since their paths may lie inside this folder.
  if (options.out_dir) make_out_dir(*options.out_dir);
  std::optional<TraceWriter> trace;
  if (options.trace_path) trace.emplace(*options.trace_path);
  std::optional<PassesWriter> passes;
  if (options.passes_path) passes.emplace(*options.passes_path);
  // Holds plain pointers into the two optionals, which therefore have to stay in place until the
  // run is over; null stands for a file that was not asked for.
  RunObserver observer(trace ? &*trace : nullptr, passes ? &*passes : nullptr);
  const script::RunEnd end = script::run_scripted(host, [&] {
    return program(host, run.state, trace || passes ? &observer : nullptr,
                   elements ? &*elements : nullptr, file_sets);
  });
  // Closed here and not left to the destructors, from which a failure could not normally be thrown
  // to the caller.
  if (trace) trace->close();
  if (passes) passes->close();
  run.ended_by = end.ended_by;
  run.exit_status = end.exit_status;
  run.cycles = end.cycles;
  run.lock = end.lock;
  run.elapsed_ms = host.elapsed_ms();
  // Filled in with or without an out folder, so a caller can look at the last frame without any
  // file.
  run.final_text = snapshot_text(host.final_screen());
  run.snapshots = host.snapshots();
  if (options.out_dir) write_snapshot(*options.out_dir, kFinalSnapshotName, host.final_screen());
  return run;
}

HeadlessRun run_headless_with(const Options& options, script::ScriptSource& script,
                              const ProgramMain& program,
                              const std::optional<files::FileId>& key_script_file) {
  // Wraps the program in one that drops the list of all sets. Holding it by reference is enough,
  // as the run is over before this call returns.
  return run_headless_with(
      options, script,
      FileProgramMain([&program](platform::Host& host, mission::MissionState& state,
                                 control::TrackObserver* observer, const sky::ElementSet* elements,
                                 std::span<const sky::ElementSet>) {
        return program(host, state, observer, elements);
      }),
      key_script_file);
}

HeadlessRun run_headless_with(const Options& options, std::string_view script,
                              const ProgramMain& program) {
  // Parsed in full before the run is entered, so a bad script throws before even the file roles
  // are checked.
  script::ScriptEvents events(script::parse_key_script(script));
  return run_headless_with(options, events, program);
}

std::string result_line(const HeadlessRun& run) {
  return script::end_line({run.ended_by, run.exit_status, run.cycles, run.lock});
}

}  // namespace headless
