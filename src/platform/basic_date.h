// Clock and calendar: date serials (day 0 is 30 December 1899), times of day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace platform {

constexpr int kFirstYear = 1753;
constexpr int kLastYear = 2078;

std::int32_t serial_from_date(int year, int month, int day);
struct CivilDate {
  int year, month, day;
};
CivilDate date_from_serial(std::int32_t serial);

// "MM/DD/YYYY" (one- or two-digit month and day; a year of 0 to 99 means 1900 to 1999)
// to its serial; nothing when the text is not a real date from 1753 to 2078.
std::optional<std::int32_t> date_value(std::string_view text);

// "07-Mar-1991"; the whole-day part of the serial counts.
std::string format_date(double serial);

// "14:37:05"
std::string time_text(ClockReading now);
// Hours x 3600 + minutes x 60 + seconds + hundredths / 100.
float seconds_since_midnight(ClockReading now);
// The date serial with the time of day as its fraction.
double now_serial(ClockReading now);

}  // namespace platform
