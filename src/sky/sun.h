// The Sun seen from the Earth's centre at a moment in UTC: where it stands among the stars
// and over the Earth, how high it is for a place, and where the Earth's shadow lies. Good
// to about 0.01 degree from 1753 to 2078.
#pragma once

#include "orbit/orbit_constants.h"
#include "sky/sphere.h"
#include "sky/utc_moment.h"

namespace sky {

// On the true equator and equinox of the date, the Sun's aberration included.
struct Equatorial {
  double right_ascension_deg = 0.0;  // 0..360
  double declination_deg = 0.0;
};
Equatorial sun_equatorial(UtcMoment moment);

// The hour angle of the mean and of the true equinox at Greenwich, 0..360 (UT1 taken as UTC).
double greenwich_mean_sidereal_deg(UtcMoment moment);
double greenwich_apparent_sidereal_deg(UtcMoment moment);

// Where the Sun is overhead.
GeoPoint subsolar_point(UtcMoment moment);
// The unit vector toward the Sun in the Earth-fixed frame.
Direction sun_direction(UtcMoment moment);

// The height of the Sun's centre above the horizon of a place on a spherical Earth, -90..90.
double sun_elevation_deg(const Direction& sun_toward, double latitude_deg, double longitude_deg);
double sun_elevation_deg(UtcMoment moment, double latitude_deg, double longitude_deg);

// Day while the Sun's centre is on or above the horizon (the map draws the Sun as a point, its
// terminator is the circle 90 degrees from the subsolar point: no refraction); civil
// twilight down to 6 degrees below, both ends included; night below that.
inline constexpr double kCivilTwilightDepthDeg = 6.0;
enum class Daylight { day, civil_twilight, night };
Daylight daylight_at_elevation(double sun_elevation_deg);
Daylight daylight(UtcMoment moment, double latitude_deg, double longitude_deg);

// Whether a point, in km in the Earth-fixed frame, is outside the Earth's shadow, taken as a
// cylinder of the Earth's radius behind it. A point on the cylinder's wall is lit, as a place
// with the Sun's centre on its horizon is in day.
bool sunlit(const Direction& sun_toward, const EarthFixedKm& position_km,
            double earth_radius_km = orbit::kModelEarthRadiusKm);
bool sunlit(UtcMoment moment, const EarthFixedKm& position_km,
            double earth_radius_km = orbit::kModelEarthRadiusKm);

}  // namespace sky
