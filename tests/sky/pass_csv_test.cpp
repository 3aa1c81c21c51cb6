/*
 * Checks the text of one CSV row for a pass, where the times are the caller's strings and the
 * pass's own minutes do not appear.
 */
#include "sky/pass_csv.h"

#include <gtest/gtest.h>

namespace {

TEST(PassCsvRow, NumbersWithTwoDecimalsAndTheCallersTimes) {
  const sky::PassQuery query{{28.45, -80.7}, 10};
  sky::Pass pass;
  pass.rise = sky::SkyPoint{1.5, 10, 212.3449};
  // Azimuth 359.996 would round to 360.00, so the row has 0.00.
  pass.highest = {4.2, 63.456, 359.996};
  pass.set = sky::SkyPoint{8.9, 10, 45.005};
  pass.visible = true;
  EXPECT_EQ(
      sky::pass_csv_row(query, pass,
                        {"2026-12-21T13:01:30Z", "2026-12-21T13:04:12Z", "2026-12-21T13:08:54Z"}),
      "28.45,-80.70,10.00,2026-12-21T13:01:30Z,212.34,2026-12-21T13:04:12Z,63.46,0.00,"
      "2026-12-21T13:08:54Z,45.01,1");
}

TEST(PassCsvRow, EmptyWhereThereIsNoRiseOrSet) {
  sky::Pass pass;
  pass.highest = {0, 89.999, 0.001};
  // Latitude -0.001 must lose its minus sign when it rounds to zero.
  EXPECT_EQ(sky::pass_csv_row({{-0.001, 180}, 0}, pass, {"", "2026-12-21T13:00:00Z", ""}),
            "0.00,180.00,0.00,,,2026-12-21T13:00:00Z,90.00,0.00,,,0");
}

}  // namespace
