#include "sky/utc_moment.h"

#include <gtest/gtest.h>

#include "platform/basic_date.h"

namespace {

sky::UtcMoment at_hour(int year, int month, int day, double hour) {
  return {platform::serial_from_date(year, month, day) + hour / platform::kHoursPerDay};
}
sky::UtcMoment noon_of(int year, int month, int day) {
  return at_hour(year, month, day, 12.0);
}

// The day counts meet the calendar where the astronomers fix them.
TEST(UtcMoment, CountsFromTheCalendarsEpochs) {
  EXPECT_EQ(sky::julian_date(sky::UtcMoment{0.0}), 2415018.5);
  EXPECT_EQ(sky::julian_date(noon_of(2000, 1, 1)), 2451545.0);
  EXPECT_EQ(sky::days_since_j2000(noon_of(2000, 1, 1)), 0.0);
  EXPECT_EQ(sky::days_since_j2000(noon_of(1999, 12, 31)), -1.0);
  EXPECT_EQ(sky::julian_centuries_since_j2000(noon_of(2100, 1, 1)), 1.0);
  EXPECT_EQ(sky::julian_centuries_since_j2000(noon_of(1899, 12, 31)), -1.0);
  // Julian day 2361330.5 began at midnight on 1 January 1753 (Gregorian).
  EXPECT_EQ(sky::julian_date(at_hour(1753, 1, 1, 0.0)), 2361330.5);
  EXPECT_EQ(sky::julian_date(at_hour(2078, 12, 31, 18.0)), 2480399.25);
}

}  // namespace
