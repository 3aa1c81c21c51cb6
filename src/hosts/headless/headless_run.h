// One whole headless run: the key script drives the program on a ScriptHost, then the
// final frame is saved and the result line tells how the run ended. main() and the
// end-to-end tests both run the program through here.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "control/track_observer.h"
#include "hosts/files/file_id.h"
#include "hosts/headless/options.h"
#include "hosts/script/end_line.h"
#include "hosts/script/script_host.h"
#include "mission/mission_state.h"
#include "platform/host.h"
#include "sky/element_set.h"

namespace headless {

// calendar: the virtual clock would have passed the end of the program's calendar.
using script::EndedBy;

struct HeadlessRun {
  EndedBy ended_by = EndedBy::program;
  int exit_status = 0;
  std::int64_t cycles = 0;  // tracking cycles completed
  std::uint8_t lock = 0;    // the virtual lock byte at the end
  std::int64_t elapsed_ms = 0;
  std::string final_text;  // as final.txt holds it
  std::vector<script::SnapshotText> snapshots;
  std::string object_line;      // --elements: the object and the age of its elements
  mission::MissionState state;  // as the real program left it (run_headless only)
};

// A folder or file the run needs but cannot make.
class HeadlessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The program under test: the host, the mission state it keeps, the observer of its tracks
// (the trace, when one is asked for; may be null) and the element set of its first track
// (with --elements; else null).
using ProgramMain = std::function<int(platform::Host&, mission::MissionState&,
                                      control::TrackObserver*, const sky::ElementSet*)>;
// The same that also takes every object's set of the element file (none without
// --elements), which stays with the first track as its set does.
using FileProgramMain =
    std::function<int(platform::Host&, mission::MissionState&, control::TrackObserver*,
                      const sky::ElementSet*, std::span<const sky::ElementSet>)>;

// Runs `program` under the script, read from `script` as the run goes; key_script_file is
// the file it comes from, when it is one. With --elements, the object's on-orbit answers
// are typed first. Throws KeyScriptError for a bad script, HeadlessError for an element file
// that gives no start, or when two roles share a file (before anything is written, or before
// the snapshot that would overwrite one) or the out folder, the trace or the passes file
// cannot be made, WriteError or PngError when an output file cannot be written.
HeadlessRun run_headless_with(const Options& options, script::ScriptSource& script,
                              const FileProgramMain& program,
                              const std::optional<files::FileId>& key_script_file = {});
HeadlessRun run_headless_with(const Options& options, script::ScriptSource& script,
                              const ProgramMain& program,
                              const std::optional<files::FileId>& key_script_file = {});
// The same with the whole script at hand; a bad one stops the run before it starts.
HeadlessRun run_headless_with(const Options& options, std::string_view script,
                              const ProgramMain& program);

// The same with the real program; writes the --state file at the end.
HeadlessRun run_headless(const Options& options, script::ScriptSource& script,
                         const std::optional<files::FileId>& key_script_file = {});
HeadlessRun run_headless(const Options& options, std::string_view script);

// "ended=program|script|calendar exit=N cycles=N lock=0xNN", the hex digits in lower case.
std::string result_line(const HeadlessRun& run);

}  // namespace headless
