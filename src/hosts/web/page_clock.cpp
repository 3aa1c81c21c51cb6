// Local time as a date serial and hundredths of the day.
#include "hosts/web/page_clock.h"

#include <cmath>

namespace web {

// Splits local milliseconds into a day serial and hundredths of the day, and joins them again;
// LocalClock adds its kept zone offset to UTC before the split.
platform::ClockReading clock_from_local_ms(double local_ms) {
  // Floor, not truncation, keeps the time of day from going negative before 1970: -1 ms gives day
  // -1, serial 25568, with 86399999 ms left.
  const double days = std::floor(local_ms / kMsPerDay);
  const double ms_of_day = local_ms - days * kMsPerDay;
  const auto centiseconds = static_cast<std::int32_t>(std::floor(ms_of_day / 10.0));
  return {static_cast<std::int32_t>(days) + kSerialOfUnixEpoch,
          centiseconds < platform::kCentisecondsPerDay ? centiseconds
                                                       : platform::kCentisecondsPerDay - 1};
}

double local_ms_from_clock(const platform::ClockReading& local) {
  return (static_cast<double>(local.day_serial) - kSerialOfUnixEpoch) * kMsPerDay +
         static_cast<double>(local.centiseconds) * platform::kMillisecondsPerCentisecond;
}

platform::ClockReading LocalClock::at(double utc_ms) {
  const double minute = std::floor(utc_ms / kMsPerMinute);
  if (minute != minute_) {
    minute_ = minute;
    offset_ms_ = offset_min_(utc_ms) * kMsPerMinute;
  }
  return clock_from_local_ms(utc_ms + offset_ms_);
}

}  // namespace web
