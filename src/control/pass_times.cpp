/*
 * Converts between the sky code's fractional days, whole seconds and the texts made from them.
 * Fractional days are rounded to seconds once, in whole_seconds, and the later steps work on
 * integers, so a file and the screen show the same instant.
 */
#include "control/pass_times.h"

#include <cmath>
#include <cstdlib>

#include "platform/basic_date.h"
#include "platform/floor_div.h"
#include "platform/number_text.h"

namespace control {
namespace {

// Pads with zeros on the left; a number longer than the width is not cut.
std::string digits(std::int64_t value, int width) {
  std::string text;
  platform::append_number(text, value);
  if (text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  }
  return text;
}

}  // namespace

std::int64_t whole_seconds(sky::UtcMoment moment) {
  // Rounding rather than cutting keeps a day fraction that falls just short of a second from
  // showing one second early.
  return std::llround(moment.serial_days * platform::kSecondsPerDay);
}

platform::ClockReading clock_reading_of(std::int64_t seconds) {
  // Floor division keeps the second of the day from 0 to 86399 before the base date too: -1 gives
  // day -1 and second 86399.
  const std::int64_t day = platform::floor_div(seconds, platform::kSecondsPerDay);
  const std::int64_t second_of_day = seconds - day * platform::kSecondsPerDay;
  return {static_cast<std::int32_t>(day),
          static_cast<std::int32_t>(second_of_day * platform::kCentisecondsPerSecond)};
}

std::string iso_utc_text(std::int64_t utc_s) {
  const platform::ClockReading reading = clock_reading_of(utc_s);
  const platform::CivilDate date = platform::date_from_serial(reading.day_serial);
  return platform::joined({digits(date.year, 4), "-", digits(date.month, 2), "-",
                           digits(date.day, 2), "T", platform::time_text(reading), "Z"});
}

std::int64_t local_seconds(platform::Host& host, std::int64_t utc_s) {
  const std::int32_t guess = host.utc_offset_s(clock_reading_of(utc_s));
  return utc_s + host.utc_offset_s(clock_reading_of(utc_s + guess));
}

std::string utc_offset_text(std::int64_t offset_s) {
  // The sign is written apart, so the division works on the magnitude: -18000 s gives 300 minutes
  // and "-05:00". Seconds beyond a whole minute are dropped.
  const std::int64_t minutes = std::llabs(offset_s) / platform::kSecondsPerMinute;
  return platform::joined({"UTC", offset_s < 0 ? "-" : "+",
                           digits(minutes / platform::kMinutesPerHour, 2), ":",
                           digits(minutes % platform::kMinutesPerHour, 2)});
}

}  // namespace control
