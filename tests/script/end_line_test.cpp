// The line a scripted run ends with, which scripts and the page's checks read.
#include "hosts/script/end_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace script {
namespace {

TEST(EndLine, NamesTheEndingAndWritesTheLockByteInTwoLowerCaseHexDigits) {
  struct Case {
    RunEnd end;
    const char* line;
  };
  const Case cases[] = {
      {{EndedBy::program, 3, 12, 0x00}, "ended=program exit=3 cycles=12 lock=0x00"},
      {{EndedBy::script, 0, 0, 0x4a}, "ended=script exit=0 cycles=0 lock=0x4a"},
      {{EndedBy::calendar, 0, 36400000, 0xff}, "ended=calendar exit=0 cycles=36400000 lock=0xff"},
      {{EndedBy::program, -1, 1, 0x0f}, "ended=program exit=-1 cycles=1 lock=0x0f"},
      {{EndedBy::program, 0, 1, 0xf0}, "ended=program exit=0 cycles=1 lock=0xf0"},
  };
  for (const Case& c : cases) EXPECT_EQ(end_line(c.end), c.line);
}

}  // namespace
}  // namespace script
