#include "mission/minute_count.h"

#include <gtest/gtest.h>

namespace {

TEST(CountMinutes, SinglesBelowTwoToTheTwentyFourWholeMinutesFromThere) {
  struct Case {
    double minutes, stored;
  };
  const Case cases[] = {
      {100.1, static_cast<float>(100.1)},  // a typed fraction keeps a single's precision
      {-0.3, static_cast<float>(-0.3)},   {16777215.0, 16777215.0},
      {16777215.7, 16777216.0},  // the single nearest, as before
      {16777217.0, 16777217.0},  // a single would give 16777216
      {-16777219.0, -16777219.0},         {16777216.5, 16777216.0},  // halves to even
      {16777217.5, 16777218.0},           {24159191039.0, 24159191039.0},
  };
  for (const Case& c : cases) EXPECT_EQ(mission::count_minutes(c.minutes), c.stored) << c.minutes;
}

}  // namespace
