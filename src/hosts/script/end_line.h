// How a run under the scripted host ended, and the one line that says so, shared by every
// host that runs a key script: "ended=program|script|calendar exit=N cycles=N lock=0xNN",
// the hex digits in lower case.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hosts/script/script_host.h"

namespace script {

enum class EndedBy { program, script, calendar };

struct RunEnd {
  EndedBy ended_by = EndedBy::program;
  int exit_status = 0;
  std::int64_t cycles = 0;
  std::uint8_t lock = 0;
};

// Runs `program` (which returns its exit status) on the host until it ends or the host
// stops it. A run the script or the calendar ended counts as a success.
RunEnd run_scripted(ScriptHost& host, const std::function<int()>& program);

std::string end_line(const RunEnd& end);

// What a host says of a run the calendar ended, in place of the end line: the program's
// calendar has no later day, so the script asked for more than the program can run.
std::string calendar_end_message();

}  // namespace script
