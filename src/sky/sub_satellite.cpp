#include "sky/sub_satellite.h"

#include <cmath>
#include <optional>

#include "platform/clock.h"
#include "platform/number_text.h"
#include "sky/earth_models.h"
#include "sky/sun.h"

namespace sky {

namespace {

// Each step gains a factor of about e^2 (1/150): six reach the double's last digits.
constexpr int kLatitudeSteps = 6;
constexpr double kMinutesPerDay = platform::kMinutesPerDay;
constexpr long kArcminutesPerDegree = 60;
constexpr int kAnswerDecimals = 2;

// "12.34" from a value that is not negative.
std::string two_decimals(double value) {
  return platform::rounded_product_fixed_text(value, kAnswerDecimals);
}

std::string degrees_and_minutes(double angle_deg, char positive, char negative) {
  // Rounded as whole minutes before the split, so 51.995 gives 3120 and "52,0", never "51,60".
  const long minutes = std::lround(std::fabs(angle_deg) * kArcminutesPerDegree);
  // A value that rounds to zero minutes takes the positive letter: -0.004 gives "0,0,N".
  const char letter = angle_deg < 0.0 && minutes > 0 ? negative : positive;
  return platform::joined({minutes / kArcminutesPerDegree, ",", minutes % kArcminutesPerDegree, ",",
                           std::string_view(&letter, 1)});
}

}  // namespace

namespace {

std::optional<double> geodetic_latitude_at(const Sgp4& model, UtcMoment moment,
                                           double offset_days) {
  const UtcMoment at{moment.serial_days + offset_days};
  const Sgp4Position position = model.at(at);
  if (position.fault != Sgp4Fault::none) return std::nullopt;
  return geodetic_of(earth_fixed_of(position.state, at)).lat_deg;
}

}  // namespace

EarthFixedKm earth_fixed_of(const TemeState& state, UtcMoment moment) {
  const double theta = radians(greenwich_mean_sidereal_deg(moment));
  const double c = std::cos(theta), s = std::sin(theta);
  // The axes turn east by theta, so a fixed x of 1 lies at 90W when theta is 90 degrees.
  return {c * state.x_km + s * state.y_km, -s * state.x_km + c * state.y_km, state.z_km};
}

Geodetic geodetic_of(const EarthFixedKm& position) {
  const double p = std::hypot(position.x, position.y);
  // Exact for a point on the ellipsoid itself; the steps below correct it for height.
  double lat = std::atan2(position.z, p * (1.0 - kWgs84E2));
  double n = kWgs84EquatorKm;
  for (int i = 0; i < kLatitudeSteps; ++i) {
    const double sin_lat = std::sin(lat);
    n = kWgs84EquatorKm / std::sqrt(1.0 - kWgs84E2 * sin_lat * sin_lat);
    // The normal meets the polar axis e^2 * n * sin_lat beyond the centre, hence the shift of z.
    lat = std::atan2(position.z + kWgs84E2 * n * sin_lat, p);
  }
  const double sin_lat = std::sin(lat);
  // The loop's last n belongs to the latitude before its final update, so it is worked out again
  // for the height.
  n = kWgs84EquatorKm / std::sqrt(1.0 - kWgs84E2 * sin_lat * sin_lat);
  // Well defined at the poles as on the equator.
  const double height =
      p * std::cos(lat) + position.z * sin_lat - kWgs84EquatorKm * kWgs84EquatorKm / n;
  return {degrees(lat), degrees(std::atan2(position.y, position.x)), height};
}

OnOrbitStart on_orbit_start(const ElementSet& set, UtcMoment moment) {
  OnOrbitStart start;
  const Sgp4 model(set);
  const Sgp4Position now = model.at(moment);
  start.fault = now.fault;
  if (now.fault != Sgp4Fault::none) return start;
  start.below = geodetic_of(earth_fixed_of(now.state, moment));
  // Whether the latitude grows, from SGP4's positions a second either side: its velocity
  // leaves out how the Sun and the Moon turn the orbit's plane, which decides it for an
  // orbit as flat as a geostationary one.
  const double second_days = 1.0 / platform::kSecondsPerDay;
  const std::optional<double> before = geodetic_latitude_at(model, moment, -second_days);
  const std::optional<double> after = geodetic_latitude_at(model, moment, second_days);
  start.north_going = before && after ? *after >= *before : now.state.vz_km_s >= 0.0;
  start.period_min = kMinutesPerDay / set.mean_motion_rev_per_day;
  start.inclination_deg = set.inclination_deg;
  return start;
}

OnOrbitAnswerText on_orbit_answer_text(const OnOrbitStart& start) {
  return {degrees_and_minutes(start.below.lat_deg, 'N', 'S'),
          degrees_and_minutes(start.below.lon_deg, 'E', 'W'), start.north_going ? "N" : "S",
          two_decimals(start.period_min), two_decimals(start.inclination_deg)};
}

}  // namespace sky
