// The page's local clock: milliseconds of local time as the program's date serial and
// hundredths, and the zone's offset asked once a minute.
#include "hosts/web/page_clock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/basic_date.h"

namespace web {
namespace {

TEST(ClockFromLocalMs, GivesTheDateSerialAndHundredthsOfTheDay) {
  struct Case {
    double local_ms;
    std::int32_t serial;
    std::int32_t centiseconds;
  };
  constexpr double kDec20of2026 = 1'797'724'800'000.0;  // 2026-12-20T00:00:00
  const Case cases[] = {
      {0.0, platform::serial_from_date(1970, 1, 1), 0},
      {kDec20of2026, platform::serial_from_date(2026, 12, 20), 0},
      {kDec20of2026 + (3 * 3600 + 25) * 1000.0 + 678.0, platform::serial_from_date(2026, 12, 20),
       (3 * 3600 + 25) * 100 + 67},
      {kDec20of2026 - 1.0, platform::serial_from_date(2026, 12, 19), 8'639'999},
      {-1.0, platform::serial_from_date(1969, 12, 31), 8'639'999},
  };
  for (const Case& c : cases) {
    const platform::ClockReading reading = clock_from_local_ms(c.local_ms);
    EXPECT_EQ(reading.day_serial, c.serial) << c.local_ms;
    EXPECT_EQ(reading.centiseconds, c.centiseconds) << c.local_ms;
    // And back, to the hundredth the reading holds.
    EXPECT_EQ(local_ms_from_clock(reading), std::floor(c.local_ms / 10.0) * 10.0) << c.local_ms;
  }
}

int offset_calls = 0;
double offset_plus_one_hour(double /*utc_ms*/) {
  ++offset_calls;
  return 60.0;
}

TEST(LocalClock, AddsTheZoneOffsetAskedOncePerMinute) {
  offset_calls = 0;
  LocalClock clock(offset_plus_one_hour);
  constexpr double kUtc = 1'797'724'800'000.0 + 23 * 3'600'000.0 + 30'000.0;  // 23:00:30 UTC
  const platform::ClockReading next_day = clock.at(kUtc);
  EXPECT_EQ(next_day.day_serial, platform::serial_from_date(2026, 12, 21));
  EXPECT_EQ(next_day.centiseconds, 30 * 100);
  for (int i = 1; i < 100; ++i) clock.at(kUtc + i * 100.0);  // within the same minute
  EXPECT_EQ(offset_calls, 1);
  clock.at(kUtc + 30'000.0);  // the next minute
  EXPECT_EQ(offset_calls, 2);
}

}  // namespace
}  // namespace web
