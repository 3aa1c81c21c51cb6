// The end of a scripted run.
#include "hosts/script/end_line.h"

#include <array>
#include <string_view>

#include "platform/basic_date.h"

namespace script {

// Runs a program under the script host, records how it ended, and formats that record as one line
// of text. A HostStop thrown inside the program is caught and supplies the exit status, while
// other exceptions pass to the caller; the host is asked for its state only after the program is
// over.
RunEnd run_scripted(ScriptHost& host, const std::function<int()>& program) {
  RunEnd end;
  try {
    end.exit_status = program();
  } catch (const platform::HostStop& stop) {
    end.exit_status = stop.exit_status;
  }
  end.ended_by = host.ended_by_script()     ? EndedBy::script
                 : host.ended_by_calendar() ? EndedBy::calendar
                                            : EndedBy::program;
  // Replaces whatever status was returned or carried by HostStop, so a nonzero exit is reported
  // only for EndedBy::program.
  if (end.ended_by != EndedBy::program) end.exit_status = 0;
  end.cycles = host.cycles();
  end.lock = host.lock_byte();
  return end;
}

std::string end_line(const RunEnd& end) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  constexpr unsigned kHexDigitBits = 4;
  constexpr unsigned kLowDigit = 0xf;
  // "0x2a", written by hand: printf would be the page's only user of the C library's.
  const char lock[] = {'0', 'x', kHexDigits[(end.lock >> kHexDigitBits) & kLowDigit],
                       kHexDigits[end.lock & kLowDigit], '\0'};
  // Indexed by the numeric value of EndedBy, so the order here must follow its enumerators.
  constexpr std::array<std::string_view, 3> kEndings = {"program", "script", "calendar"};
  return "ended=" + std::string(kEndings.at(static_cast<std::size_t>(end.ended_by))) +
         " exit=" + std::to_string(end.exit_status) + " cycles=" + std::to_string(end.cycles) +
         " lock=" + lock;
}

std::string calendar_end_message() {
  return "the virtual clock would pass the end of 31 December " +
         std::to_string(platform::kLastYear) +
         ", the last day the program's calendar knows; the run ended there";
}

}  // namespace script
