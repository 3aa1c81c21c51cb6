// Civil times for the virtual clock's start, as date serial and hundredths of the day.
#include "hosts/script/civil_time.h"

#include <algorithm>
#include <ctime>

#include "platform/basic_date.h"
#include "platform/floor_div.h"

namespace script {
namespace {

using platform::centiseconds_of_day;
using platform::kCentisecondsPerSecond;
using platform::kHoursPerDay;
using platform::kMinutesPerHour;
using platform::kSecondsPerMinute;

// The C library's tm_year counts from 1900, so 2024 is held as 124; local_time_now adds this base
// and system_utc_offset_s takes it off.
constexpr int kTmBaseYear = 1900;

// Exactly `count` digits at `pos`, as a number.
std::optional<int> fixed_digits(std::string_view text, std::size_t pos, std::size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // Each digit shifts the earlier ones up a place: "30" gives 3, then 3 * 10 + 0 = 30. A sign or
    // a space is refused above, not skipped.
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<platform::ClockReading> parse_civil_time(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  constexpr std::size_t kLength = 19;
  // The length is tested first, so the fixed positions after it, and those of the digit groups
  // below, lie within the text.
  if (text.size() != kLength || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
      text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const auto year = fixed_digits(text, 0, 4);
  const auto month = fixed_digits(text, 5, 2);
  const auto day = fixed_digits(text, 8, 2);
  const auto hour = fixed_digits(text, 11, 2);
  const auto minute = fixed_digits(text, 14, 2);
  const auto second = fixed_digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (*year < platform::kFirstYear || *year > platform::kLastYear) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
  if (*hour >= kHoursPerDay || *minute >= kMinutesPerHour || *second >= kSecondsPerMinute) {
    return std::nullopt;
  }
  // A day past its month's end comes back as another date.
  const std::int32_t serial = platform::serial_from_date(*year, *month, *day);
  // 2024-02-30 passes the range test of 1 to 31 above and is caught only here, since the date read
  // back differs from the one given.
  const platform::CivilDate back = platform::date_from_serial(serial);
  if (back.year != *year || back.month != *month || back.day != *day) return std::nullopt;
  return platform::ClockReading{serial, centiseconds_of_day(*hour, *minute, *second, 0)};
}

// The years come from the same constants that parse_civil_time checks, so the message follows any
// change to the calendar's range.
std::string civil_time_refusal(std::string_view given) {
  return std::string(given) + ": expected a local time YYYY-MM-DDTHH:MM:SS in the years " +
         std::to_string(platform::kFirstYear) + " to " + std::to_string(platform::kLastYear);
}

platform::ClockReading clock_after(const platform::ClockReading& start, std::int64_t elapsed_cs) {
  // The first hundredth of the day after the last one, less 1. The sums are in 64 bits because a
  // day has 8,640,000 hundredths, so 249 days already exceed 32 bits.
  const std::int64_t last_cs =
      (std::int64_t{platform::serial_from_date(platform::kLastYear, 12, 31)} + 1) *
          platform::kCentisecondsPerDay -
      1;
  const std::int64_t start_cs =
      std::int64_t{start.day_serial} * platform::kCentisecondsPerDay + start.centiseconds;
  // A negative elapsed time counts as zero.
  const std::int64_t cs = std::min(start_cs + std::max<std::int64_t>(elapsed_cs, 0), last_cs);
  // Two hundredths after 23:59:59.99 make 8,639,999 + 2 = 8,640,001, which is one day on and
  // hundredth 1. Rounding down keeps the remainder from 0 to 8,639,999 even for a negative serial.
  const std::int64_t day = platform::floor_div(cs, std::int64_t{platform::kCentisecondsPerDay});
  return {static_cast<std::int32_t>(day),
          static_cast<std::int32_t>(cs - day * platform::kCentisecondsPerDay)};
}

// The C library's clock rather than std::chrono::system_clock, whose failure path brings
// the standard library's error texts (and printf) into the page.
platform::ClockReading local_time_now() {
  constexpr long kNanosecondsPerCentisecond = 10'000'000;
  std::timespec now{};
  std::timespec_get(&now, TIME_UTC);
  const std::time_t seconds = now.tv_sec;
  // The division cuts off, so 999,999,999 ns gives 99 and does not round up into the next second.
  const long long hundredths = now.tv_nsec / kNanosecondsPerCentisecond;
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_mon counts from 0, hence the 1 added. tm_sec can be 60 in a leap second, which is held at
  // the minute's last second.
  return platform::ClockReading{
      platform::serial_from_date(local.tm_year + kTmBaseYear, local.tm_mon + 1, local.tm_mday),
      centiseconds_of_day(
          local.tm_hour, local.tm_min, std::min(local.tm_sec, platform::kLastSecondOfMinute),
          static_cast<int>(std::clamp<long long>(hundredths, 0, kCentisecondsPerSecond - 1)))};
}

std::int32_t system_utc_offset_s(const platform::ClockReading& local) {
  const platform::CivilDate date = platform::date_from_serial(local.day_serial);
  // The hundredths are dropped, as tm holds whole seconds. Second 45,296 of the day then splits
  // into 12:34:56.
  const int second_of_day = local.centiseconds / kCentisecondsPerSecond;
  std::tm fields{};
  fields.tm_year = date.year - kTmBaseYear;
  fields.tm_mon = date.month - 1;
  fields.tm_mday = date.day;
  fields.tm_hour = second_of_day / platform::kSecondsPerHour;
  fields.tm_min = second_of_day % platform::kSecondsPerHour / kSecondsPerMinute;
  fields.tm_sec = second_of_day % kSecondsPerMinute;
  fields.tm_isdst = -1;  // the rules decide whether daylight saving is in force
  // mktime answers -1 both for failure and for the second before 1970; tm_wday, untouched
  // on failure, tells them apart.
  constexpr int kUntouched = -1;
  fields.tm_wday = kUntouched;
  if (mktime(&fields) == std::time_t{-1} && fields.tm_wday == kUntouched) return 0;
  // mktime has filled in tm_gmtoff, the seconds east of UTC in force at that moment: 3600 for one
  // hour ahead, negative to the west.
  return static_cast<std::int32_t>(fields.tm_gmtoff);
}

}  // namespace script
