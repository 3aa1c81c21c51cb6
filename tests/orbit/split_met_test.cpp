/*
 * Runs a table of signed minute totals through split_met and compares the day, hour and minute
 * exactly, so 1501 must give 1, 1, 1 and -61 must give 0, 1, 1.
 */
#include "orbit/split_met.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitMet, DayHourMinuteOfTheMagnitude) {
  struct Case {
    // Has to be a double: a single cannot hold 16777217, and the case would silently become
    // 16777216.
    double total_min;
    float day, hour, minute;
  };
  const Case cases[] = {
      {1501.0f, 1.0f, 1.0f, 1.0f},
      {-61.0f, 0.0f, 1.0f, 1.0f},
      {0.0f, 0.0f, 0.0f, 0.0f},
      {1440.0f, 1.0f, 0.0f, 0.0f},
      {1439.0f, 0.0f, 23.0f, 59.0f},
      {-1439.0f, 0.0f, 23.0f, 59.0f},
      {59.5f, 0.0f, 0.0f, 59.5f},
      {525600.0f, 365.0f, 0.0f, 0.0f},
      {-8.0f, 0.0f, 0.0f, 8.0f},
      {527039.0f, 365.0f, 23.0f, 59.0f},
      // Beyond 2^24 minutes every minute still counts.
      {16777217, 11650, 20, 17},
      {-16777219, 11650, 20, 19},
      {19280119, 13388, 23, 19},
      // Either side of where the split leaves 32-bit integers for doubles.
      {4294967295.0, 2982616, 4, 15},
      {4294967296.0, 2982616, 4, 16},
      {4294967296.5, 2982616, 4, 16.5f},
      {24159191039.0, 16777215, 23, 59},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total_min);
    mission::MissionState s;
    s.met_total_min = c.total_min;
    orbit::split_met(s);
    EXPECT_EQ(s.met_day, c.day);
    EXPECT_EQ(s.met_hour, c.hour);
    EXPECT_EQ(s.met_minute, c.minute);
    // The split takes the magnitude but must leave the stored total, sign included, as it was.
    EXPECT_EQ(s.met_total_min, c.total_min);
  }
}

}  // namespace
