// Date serials in the proleptic Gregorian calendar, typed dates and clock texts.
#include "platform/basic_date.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>
#include <string>

#include "platform/floor_div.h"

namespace platform {
namespace {

constexpr int kTwoDigitYearBase = 1900;  // a year typed as 0 to 99 is in the 1900s
constexpr int kMaxMonthDayDigits = 2;
constexpr int kMaxYearDigits = 4;
// Days from 1 March of year 0 to 30 December 1899, the day serial 0.
constexpr std::int64_t kSerialZeroFromEpoch = 693899;
// 400 years of 365 days plus 97 leap days: one every fourth year, less the four century years,
// plus the one divisible by 400.
constexpr std::int64_t kDaysPer400Years = 146097;

constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool is_leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table unchecked.
int days_in_month(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Days since 1 March of year 0; the year is counted from March so that leap days come last.
std::int64_t days_from_civil(std::int64_t year, int month, int day) {
  // January and February count as months 10 and 11 of the year before.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = floor_div(year, 400);
  const std::int64_t year_of_era = year - era * 400;
  const int shifted_month = month > 2 ? month - 3 : month + 9;
  // March to July, like August to December, spans 153 days, so (153 * m + 2) / 5 gives the days
  // before month m: 31 for April (m = 1), 61 for May (m = 2).
  const std::int64_t day_of_year = (153 * shifted_month + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * kDaysPer400Years + day_of_era;
}

// Reads 1 to max_digits digits at pos.
std::optional<int> read_digits(std::string_view text, std::size_t& pos, int max_digits) {
  // Stopping at max_digits leaves any further digit at pos, where the caller expects a separator
  // or the end and so rejects the text.
  int value = 0;
  int count = 0;
  for (; pos < text.size() && count < max_digits && text[pos] >= '0' && text[pos] <= '9';
       ++pos, ++count) {
    value = value * 10 + (text[pos] - '0');
  }
  if (count == 0) return std::nullopt;
  return value;
}

std::string two_digits(int value) {
  assert(value >= 0 && value < 100);
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

bool is_date_separator(char c) {
  return c == '/' || c == '-';
}

}  // namespace

// The day is not checked against the month's length; one past its end runs on into the next month.
// 1 January 1900 gives 2.
std::int32_t serial_from_date(int year, int month, int day) {
  assert(month >= 1 && month <= 12);
  return static_cast<std::int32_t>(days_from_civil(year, month, day) - kSerialZeroFromEpoch);
}

CivilDate date_from_serial(std::int32_t serial) {
  // The sum is 64-bit, so even the largest serial cannot overflow.
  const std::int64_t days = serial + kSerialZeroFromEpoch;
  const std::int64_t era = floor_div(days, kDaysPer400Years);
  const std::int64_t day_of_era = days - era * kDaysPer400Years;
  // Takes out the leap days before dividing by 365. Day 1460, the leap day closing the first four
  // years, gives 1459 / 365 = 3, where a plain division would already say year 4.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Inverts the month formula of days_from_civil: day 31 gives 157 / 153 = 1, April, and the next
  // line makes it day 31 - 31 + 1 = 1.
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const auto day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const auto month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), month, day};
}

std::optional<std::int32_t> date_value(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);

  std::size_t pos = 0;
  const std::optional<int> month = read_digits(text, pos, kMaxMonthDayDigits);
  if (!month || pos >= text.size() || !is_date_separator(text[pos])) return std::nullopt;
  // The second separator must equal the first, so "3/7-91" is refused.
  const char separator = text[pos++];
  const std::optional<int> day = read_digits(text, pos, kMaxMonthDayDigits);
  if (!day || pos >= text.size() || text[pos] != separator) return std::nullopt;
  ++pos;
  std::optional<int> year = read_digits(text, pos, kMaxYearDigits);
  if (!year || pos != text.size()) return std::nullopt;

  // Goes by value, not by digits typed: "0091" also becomes 1991.
  if (*year < 100) *year += kTwoDigitYearBase;
  // The month is tested before days_in_month, which relies on it to index its table.
  if (*year < kFirstYear || *year > kLastYear || *month < 1 || *month > 12 || *day < 1 ||
      *day > days_in_month(*year, *month)) {
    return std::nullopt;
  }
  return serial_from_date(*year, *month, *day);
}

std::string format_date(double serial) {
  // Only whole days count; a serial beyond every date the program can hold is clamped.
  double whole_days = std::isnan(serial) ? 0.0 : std::floor(serial);
  // Brings infinities and huge values into range before the cast, which is undefined for a double
  // outside int32. Flooring has already put -0.5 on day -1, 29-Dec-1899.
  whole_days = std::clamp(whole_days, double{std::numeric_limits<std::int32_t>::min()},
                          double{std::numeric_limits<std::int32_t>::max()});
  const CivilDate date = date_from_serial(static_cast<std::int32_t>(whole_days));
  // Padding works on the magnitude and the minus goes on last, so year -44 reads "-0044".
  std::string year = std::to_string(std::abs(date.year));
  if (year.size() < static_cast<std::size_t>(kMaxYearDigits)) {
    year.insert(0, static_cast<std::size_t>(kMaxYearDigits) - year.size(), '0');
  }
  if (date.year < 0) year.insert(0, "-");
  return two_digits(date.day) + "-" + kMonthNames[static_cast<std::size_t>(date.month - 1)] + "-" +
         year;
}

// Hundredths are dropped, not rounded: 5262599 centiseconds is 52625 whole seconds, "14:37:05".
std::string time_text(ClockReading now) {
  assert(now.centiseconds >= 0 && now.centiseconds < kCentisecondsPerDay);
  const int seconds = now.centiseconds / kCentisecondsPerSecond;
  return two_digits(seconds / kSecondsPerHour) + ":" +
         two_digits(seconds % kSecondsPerHour / kSecondsPerMinute) + ":" +
         two_digits(seconds % kSecondsPerMinute);
}

float seconds_since_midnight(ClockReading now) {
  assert(now.centiseconds >= 0 && now.centiseconds < kCentisecondsPerDay);
  const int seconds = now.centiseconds / kCentisecondsPerSecond;
  const int hundredths = now.centiseconds % kCentisecondsPerSecond;
  // The sum is formed in double and rounded once to float, whose steps late in the day are 1/128
  // s, still finer than a hundredth.
  return static_cast<float>(seconds + hundredths / 100.0);
}

double now_serial(ClockReading now) {
  // Without the cast the integer division would give 0 all day; noon is 4320000 / 8640000 = 0.5.
  // The fraction counts forward even from a negative day, so the floor in format_date recovers the
  // day.
  return now.day_serial + now.centiseconds / static_cast<double>(kCentisecondsPerDay);
}

}  // namespace platform
