// The one line that tells how a scripted run ended, shared by every host that runs a key
// script: "ended=program|script exit=N cycles=N lock=0xNN", the hex digits in lower case.
#pragma once

#include <cstdint>
#include <string>

namespace script {

struct RunEnd {
  bool by_script = false;  // the script stopped the run, not the program itself
  int exit_status = 0;
  std::int64_t cycles = 0;
  std::uint8_t lock = 0;
};

std::string end_line(const RunEnd& end);

}  // namespace script
