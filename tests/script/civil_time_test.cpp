/*
 * Checks the step from civil time text to the clock reading the program runs on: a day serial with
 * 1899-12-30 as day 0, and hundredths of a second since midnight. The parser meets real and
 * impossible moments, and the clock arithmetic is tried across midnight and at the last day of the
 * calendar. The zone test feeds parsed readings to the system offset lookup, so it leans on the
 * parser as well as on the process's TZ setting.
 */
#include "hosts/script/civil_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace script {
namespace {

constexpr std::int32_t kCs = 100;

TEST(CivilTime, ReadsDateSerialAndTimeOfDay) {
  struct Case {
    std::string text;
    std::int32_t serial;
    std::int32_t centiseconds;
  };
  // Serials count days either side of day 0, so 1900-01-01 is 2 and 1753 comes out negative.
  // 14:37:05 is 52625 seconds, held as 5262500.
  const std::vector<Case> cases = {
      {"1899-12-30T00:00:00", 0, 0},
      {"1900-01-01T00:00:01", 2, 1 * kCs},
      {"1991-03-07T14:37:05", 33304, (14 * 3600 + 37 * 60 + 5) * kCs},
      {"2024-02-29T23:59:59", 45351, 86399 * kCs},
      {"1753-01-01T12:00:00", -53688, 43200 * kCs},
      {"2078-12-31T00:00:00", 65380, 0},
  };
  for (const Case& c : cases) {
    const auto reading = parse_civil_time(c.text);
    // A refusal must stop the test here, because the next lines read through the optional.
    ASSERT_TRUE(reading) << c.text;
    EXPECT_EQ(reading->day_serial, c.serial) << c.text;
    EXPECT_EQ(reading->centiseconds, c.centiseconds) << c.text;
  }
}

TEST(CivilTime, RefusesWhatIsNotARealTime) {
  // The form is exact: fixed-width fields, a T between date and time, seconds present and nothing
  // after them. The first and last refused years sit just outside 1753 to 2078.
  for (const char* text :
       {"", "2023-02-29T00:00:00", "2024-04-31T00:00:00", "2024-13-01T00:00:00",
        "2024-00-10T00:00:00", "2024-01-00T00:00:00", "2024-01-01T24:00:00", "2024-01-01T12:60:00",
        "2024-01-01T12:00:60", "1752-12-31T23:59:59", "2079-01-01T00:00:00", "2024-01-01 12:00:00",
        "2024-1-01T12:00:00", "2024-01-01T12:00:00Z", "2024-01-01T12:00", "+024-01-01T12:00:00"}) {
    EXPECT_FALSE(parse_civil_time(text)) << text;
  }
}

// 150 hundredths after 23:59:59 pass midnight by 50, hence {46377, 50}. A negative elapsed time
// leaves the start unchanged.
TEST(CivilTime, ClockAfterRunsOnButStopsAtTheCalendarsEnd) {
  const platform::ClockReading last_day_noon{65380, 43200 * kCs};
  const struct {
    platform::ClockReading start;
    std::int64_t elapsed_cs;
    platform::ClockReading expected;
  } cases[] = {
      {{46376, 86399 * kCs}, 150, {46377, 50}},
      {{-53688, 0}, 3LL * platform::kCentisecondsPerDay + 7, {-53685, 7}},
      {last_day_noon, 43200LL * kCs - 1, {65380, platform::kCentisecondsPerDay - 1}},
      {last_day_noon, 1'000'000'000'000LL, {65380, platform::kCentisecondsPerDay - 1}},
      {{46376, 500}, -100, {46376, 500}},
  };
  for (const auto& c : cases) {
    const platform::ClockReading after = clock_after(c.start, c.elapsed_cs);
    EXPECT_EQ(after.day_serial, c.expected.day_serial) << c.elapsed_cs;
    EXPECT_EQ(after.centiseconds, c.expected.centiseconds) << c.elapsed_cs;
  }
}

// The tests run in UTC; this one sets a zone with daylight saving and puts UTC back.
TEST(CivilTime, SystemOffsetFollowsTheZonesRulesAtTheLocalMoment) {
  // tzset makes the C library take up the new TZ. The setting is process-wide, so it would reach
  // later tests if it were not put back.
  setenv("TZ", "America/New_York", 1);
  tzset();
  const struct {
    const char* local;
    std::int32_t offset_s;
  } cases[] = {
      {"2026-01-15T12:00:00", -5 * 3600},
      {"2026-07-15T12:00:00", -4 * 3600},
      {"2026-03-08T01:59:59", -5 * 3600},  // the last second before daylight saving
      {"2026-03-08T03:00:00", -4 * 3600},
      {"1969-12-31T18:59:59", -5 * 3600},  // one second before 1970 in UTC: mktime's -1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(system_utc_offset_s(*parse_civil_time(c.local)), c.offset_s) << c.local;
  }
  // 02:30 that day never happened: one of the offsets around it.
  const std::int32_t skipped = system_utc_offset_s(*parse_civil_time("2026-03-08T02:30:00"));
  EXPECT_TRUE(skipped == -5 * 3600 || skipped == -4 * 3600) << skipped;
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(system_utc_offset_s(*parse_civil_time("2026-07-15T12:00:00")), 0);
}

TEST(CivilTime, LocalNowIsAValidReading) {
  const platform::ClockReading now = local_time_now();
  EXPECT_GT(now.day_serial, 40000);  // after 2009
  EXPECT_GE(now.centiseconds, 0);
  EXPECT_LT(now.centiseconds, platform::kCentisecondsPerDay);
}

}  // namespace
}  // namespace script
