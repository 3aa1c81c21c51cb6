/*
 * Checks the conversions between day serials, calendar dates, date texts and clock readings. A
 * serial counts days from 30-Dec-1899, which is 0, and earlier days are negative. Known dates pin
 * the scale in both directions, and a walk through the whole range then shows that the days
 * between them follow one another. The remaining tables and calls cover reading typed dates,
 * printing them, and a clock given as a day and hundredths of a second.
 */
#include "platform/basic_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

using platform::CivilDate;

struct SerialCase {
  int year, month, day;
  std::int32_t serial;
};

// clang-format off
constexpr SerialCase kSerialCases[] = {
  {1899, 12, 30, 0},     {1899, 12, 31, 1},     {1900, 1, 1, 2},
  {1900, 3, 1, 61},      {1990, 7, 4, 33058},   {1991, 3, 7, 33304},
  {2000, 2, 29, 36585},  {1753, 1, 1, -53688},  {2078, 12, 31, 65380},
};
// clang-format on

TEST(DateSerial, KnownDays) {
  // Each row is checked both ways, so an error in one direction cannot hide behind a matching
  // error in the other.
  for (const SerialCase& c : kSerialCases) {
    SCOPED_TRACE(c.serial);
    EXPECT_EQ(platform::serial_from_date(c.year, c.month, c.day), c.serial);
    const CivilDate date = platform::date_from_serial(c.serial);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
  }
}

// Every day of the valid range follows its predecessor in the calendar.
TEST(DateSerial, ConsecutiveDaysAcrossTheValidRange) {
  // Starts at 31-Dec-1752, one day before the first valid date. The loop ends at 65381, which is
  // 1-Jan-2079, so the plain conversion is also exercised one day beyond each end, where
  // date_value refuses the text.
  CivilDate previous = platform::date_from_serial(-53689);
  EXPECT_EQ(previous.year, 1752);
  for (std::int32_t serial = -53688; serial <= 65381; ++serial) {
    const CivilDate date = platform::date_from_serial(serial);
    const bool next_day =
        date.year == previous.year && date.month == previous.month && date.day == previous.day + 1;
    // This accepts the first of the next month whatever day came before. Month lengths rest on the
    // known days: 1-Jan-1900 is 2 and 1-Mar-1900 is 61, 59 days later, so that February has 28
    // days.
    const bool next_month =
        date.year == previous.year && date.month == previous.month + 1 && date.day == 1;
    const bool next_year =
        date.year == previous.year + 1 && date.month == 1 && date.day == 1 && previous.month == 12;
    ASSERT_TRUE(next_day || next_month || next_year) << "serial " << serial;
    ASSERT_EQ(platform::serial_from_date(date.year, date.month, date.day), serial);
    previous = date;
  }
  EXPECT_EQ(previous.year, 2079);
}

// An empty serial means that the text must be refused. Years of one or two digits count from 1900,
// so 90 is 1990 and 0 is 1900, but 100 is taken as the year 100 and is out of range.
struct DateTextCase {
  const char* text;
  std::optional<std::int32_t> serial;
};

// clang-format off
const DateTextCase kDateTextCases[] = {
  {"7/4/90", 33058},       {"07/04/1990", 33058},  {"7-4-1990", 33058},
  {"  7/4/1990  ", 33058}, {"1/1/1753", -53688},   {"12/31/2078", 65380},
  {"2/29/2000", 36585},    {"2/29/1996", 35124},   {"12/31/99", 36525},
  {"1/1/0", 2},
  // Not a real date of the valid range.
  {"2/29/1900", {}},       {"2/29/1999", {}},      {"4/31/1990", {}},
  {"13/1/1990", {}},       {"0/1/1990", {}},       {"1/0/1990", {}},
  {"12/31/1752", {}},      {"1/1/2079", {}},       {"1/1/100", {}},
  // Not a date at all.
  {"", {}},                {"   ", {}},            {"abc", {}},
  {"7/4", {}},             {"7/4/", {}},           {"7//90", {}},
  {"7/4/90x", {}},         {"7/4/19900", {}},      {"007/4/90", {}},
  {"7/4-90", {}},          {"7 /4/90", {}},        {"+7/4/90", {}},
  {"7.4.90", {}},          {"7/4/90/1", {}},
};
// clang-format on

TEST(DateValue, ReadsMonthDayYear) {
  for (const DateTextCase& c : kDateTextCases) {
    EXPECT_EQ(platform::date_value(c.text), c.serial) << "text \"" << c.text << '"';
  }
}

// The day is the floor of the serial, not its truncation: -0.5 belongs to day -1, 29-Dec-1899. NaN
// counts as day 0, and a huge value is held at the largest 32-bit serial.
TEST(FormatDate, WholeDayPart) {
  EXPECT_EQ(platform::format_date(0), "30-Dec-1899");
  EXPECT_EQ(platform::format_date(33304.75), "07-Mar-1991");
  EXPECT_EQ(platform::format_date(-0.5), "29-Dec-1899");
  EXPECT_EQ(platform::format_date(-53688), "01-Jan-1753");
  EXPECT_EQ(platform::format_date(65380.999), "31-Dec-2078");
  EXPECT_EQ(platform::format_date(36585), "29-Feb-2000");
  // Values no caller should pass still give a date.
  EXPECT_EQ(platform::format_date(std::nan("")), "30-Dec-1899");
  EXPECT_EQ(platform::format_date(1e300),
            platform::format_date(std::numeric_limits<std::int32_t>::max()));
}

// Hundredths of a second since midnight: 14:37:05.99 gives 5262599.
constexpr std::int32_t clock_at(int hours, int minutes, int seconds, int hundredths) {
  return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

TEST(ClockTexts, TimeOfDay) {
  EXPECT_EQ(platform::time_text({0, 0}), "00:00:00");
  EXPECT_EQ(platform::time_text({0, clock_at(14, 37, 5, 99)}), "14:37:05");
  EXPECT_EQ(platform::time_text({0, clock_at(9, 5, 0, 0)}), "09:05:00");
  EXPECT_EQ(platform::time_text({0, platform::kCentisecondsPerDay - 1}), "23:59:59");

  EXPECT_EQ(platform::seconds_since_midnight({0, clock_at(12, 34, 56, 78)}), 45296.78f);
  EXPECT_EQ(platform::seconds_since_midnight({0, platform::kCentisecondsPerDay - 1}), 86399.99f);
  // Singles just below 86400 lie 1/128 apart, so the last hundredth of the day still fits under
  // midnight instead of rounding up to it.
  EXPECT_LT(platform::seconds_since_midnight({0, platform::kCentisecondsPerDay - 1}), 86400.0f);

  // The time is added as a fraction of a day, also before day 0: day -1 at 18:00 is -1 + 0.75 =
  // -0.25.
  EXPECT_DOUBLE_EQ(platform::now_serial({33058, clock_at(12, 0, 0, 0)}), 33058.5);
  EXPECT_DOUBLE_EQ(platform::now_serial({-1, clock_at(18, 0, 0, 0)}), -0.25);
}

}  // namespace
