// The orbit and mission-time formulas written out a second time, apart from the program's
// code, so that what the dialogue leaves in the mission state can be checked against them.
// Each value is worked in double from singles and kept as a single, as the program keeps it.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace app_test::reference {

constexpr double kPi = 3.1415925f;  // the program's pi is this single, not M_PI
constexpr double kEarthRadiusKm = 6359;
constexpr double kReferenceRadiusKm = 35785 + kEarthRadiusKm;
constexpr double kReferencePeriodMin = 1440;
constexpr double kEarthTurnMin = 1440.0009765625;
constexpr double kAltitudeExponent = 2.0f / 3.0f;
constexpr double kVelocityRadiusKm = 6378.388f;
constexpr float kStatuteMileKm = 1.609344f;
constexpr float kNauticalMileKm = 1.852f;

struct Relations {
  float period_min;
  float ground_period_min;
  float orbit_rate_deg;
  float ground_rate_deg;
};

inline Relations relations(float altitude_km) {
  Relations r{};
  r.period_min = static_cast<float>(
      std::pow((altitude_km + kEarthRadiusKm) / kReferenceRadiusKm, 1.5) * kReferencePeriodMin);
  r.ground_period_min = static_cast<float>(double{r.period_min} / (kEarthTurnMin - r.period_min) *
                                           kReferencePeriodMin);
  r.orbit_rate_deg = static_cast<float>(360 / double{r.period_min});
  r.ground_rate_deg = static_cast<float>(360 / double{r.ground_period_min});
  return r;
}

inline float altitude_from_period(float period_min) {
  return static_cast<float>(std::pow(period_min / kReferencePeriodMin, kAltitudeExponent) *
                                kReferenceRadiusKm -
                            kEarthRadiusKm);
}

inline float velocity_kmh(float altitude_km, float ground_period_min) {
  return static_cast<float>((altitude_km + kVelocityRadiusKm) * kPi / ground_period_min * 120);
}

// The typed number times the unit the answer's last letter names (nautical miles unless
// it is M or K).
inline float altitude_km(float typed_number, char last_letter) {
  const float factor = last_letter == 'M'   ? kStatuteMileKm
                       : last_letter == 'K' ? 1.0f
                                            : kNauticalMileKm;
  return static_cast<float>(double{typed_number} * factor);
}

inline float in_range_deg(float x) {
  while (x < -180 || x > 180) x = x < -180 ? x + 360 : x - 360;
  return x;
}

struct StartGeometry {
  float latitude_ratio;
  float start_phase_deg;
  float node_lon_deg;
  float first_advance_deg;  // both advances of the first step
};

// Where the object starts on its orbit, for an inclination already defaulted.
inline StartGeometry start_geometry(float lat_deg, float lon_deg, std::string_view heading,
                                    float inclination_deg, float previous_node_deg = 0) {
  StartGeometry g{};
  const bool equatorial = lat_deg == 0 && inclination_deg == 0;
  g.latitude_ratio = equatorial ? 0.0f : static_cast<float>(double{lat_deg} / inclination_deg);
  const double r = g.latitude_ratio;
  g.start_phase_deg = r == 1 ? 90.0f
                      : r == -1
                          ? -90.0f
                          : static_cast<float>(std::atan(r / std::sqrt(1 - r * r)) * 180 / kPi);
  float node = previous_node_deg;
  if (heading == "N") node = static_cast<float>(double{lon_deg} - g.start_phase_deg);
  if (heading == "S") node = static_cast<float>(g.start_phase_deg - 180.0 + lon_deg);
  g.node_lon_deg = in_range_deg(node);
  g.first_advance_deg = static_cast<float>(std::cos(inclination_deg * kPi / 180));
  return g;
}

// The mission time the launch-time answers give, in minutes: whole days by the calendar,
// a day more by the clock when the launch hour is later than the clock's, less the 8
// minutes of take-off.
inline float launch_met_min(int days_since_launch, int clock_hour, int clock_minute,
                            int launch_hour, int launch_minute) {
  const int clock_min = clock_hour * 60 + clock_minute + (clock_hour < launch_hour ? 1440 : 0);
  return static_cast<float>(days_since_launch * 1440 + clock_min -
                            (launch_hour * 60 + launch_minute) - 8);
}

inline bool leap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days since 30 December 1899, counted the slow way.
inline int date_serial(int year, int month, int day) {
  constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int serial = 1;  // 31 December 1899
  for (int y = 1900; y < year; ++y) serial += leap(y) ? 366 : 365;
  for (int y = year; y < 1900; ++y) serial -= leap(y) ? 366 : 365;
  for (int m = 1; m < month; ++m) serial += kMonthDays[m - 1] + (m == 2 && leap(year) ? 1 : 0);
  return serial + day;
}

// A whole number as the free number format prints it: a blank or minus, digits, a blank.
inline std::string free_format(int n) {
  return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " ";
}

// The check line: the parts of the mission time in 14-column print zones, then the clock.
inline std::string check_line(int day, int hour, int minute, std::string_view clock_text) {
  auto to_next_zone = [](std::string& line) { line.append(14 - line.size() % 14, ' '); };
  std::string line = "M.E.T." + free_format(day);
  to_next_zone(line);
  line += free_format(hour);
  to_next_zone(line);
  line += free_format(minute);
  to_next_zone(line);
  return line + " Present time " + std::string(clock_text);
}

}  // namespace app_test::reference
