// The end line of a scripted run.
#include "hosts/script/end_line.h"

#include <cstdio>

namespace script {

std::string end_line(const RunEnd& end) {
  char lock[8];
  std::snprintf(lock, sizeof lock, "0x%02x", static_cast<unsigned>(end.lock));
  return std::string("ended=") + (end.by_script ? "script" : "program") +
         " exit=" + std::to_string(end.exit_status) + " cycles=" + std::to_string(end.cycles) +
         " lock=" + lock;
}

}  // namespace script
