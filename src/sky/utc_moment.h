// A moment in universal time on the program's date-serial scale, and the astronomers' day
// counts it converts to.
#pragma once

namespace sky {

// Julian date of 30 December 1899 00:00, day 0 of the date serials.
inline constexpr double kJulianDateOfSerialZero = 2415018.5;
// Julian date of J2000.0, 1 January 2000 12:00.
inline constexpr double kJulianDateOfJ2000 = 2451545.0;
inline constexpr double kDaysPerJulianCentury = 36525.0;

// Days since 30 December 1899 00:00 UTC, the time of day as the fraction (as the clock's
// date serial, but in UTC rather than local civil time).
struct UtcMoment {
  double serial_days = 0.0;
};

constexpr double julian_date(UtcMoment moment) {
  return moment.serial_days + kJulianDateOfSerialZero;
}

// Taken from the serial directly, which keeps the digits a Julian date's size would cost.
constexpr double days_since_j2000(UtcMoment moment) {
  return moment.serial_days - (kJulianDateOfJ2000 - kJulianDateOfSerialZero);
}

constexpr double julian_centuries_since_j2000(UtcMoment moment) {
  return days_since_j2000(moment) / kDaysPerJulianCentury;
}

}  // namespace sky
