#include "hosts/script/civil_time.h"

#include <gtest/gtest.h>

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
    ASSERT_TRUE(reading) << c.text;
    EXPECT_EQ(reading->day_serial, c.serial) << c.text;
    EXPECT_EQ(reading->centiseconds, c.centiseconds) << c.text;
  }
}

TEST(CivilTime, RefusesWhatIsNotARealTime) {
  for (const char* text :
       {"", "2023-02-29T00:00:00", "2024-04-31T00:00:00", "2024-13-01T00:00:00",
        "2024-00-10T00:00:00", "2024-01-00T00:00:00", "2024-01-01T24:00:00", "2024-01-01T12:60:00",
        "2024-01-01T12:00:60", "1752-12-31T23:59:59", "2079-01-01T00:00:00", "2024-01-01 12:00:00",
        "2024-1-01T12:00:00", "2024-01-01T12:00:00Z", "2024-01-01T12:00", "+024-01-01T12:00:00"}) {
    EXPECT_FALSE(parse_civil_time(text)) << text;
  }
}

TEST(CivilTime, LocalNowIsAValidReading) {
  const platform::ClockReading now = local_time_now();
  EXPECT_GT(now.day_serial, 40000);  // after 2009
  EXPECT_GE(now.centiseconds, 0);
  EXPECT_LT(now.centiseconds, platform::kCentisecondsPerDay);
}

}  // namespace
}  // namespace script
