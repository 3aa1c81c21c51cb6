// The program's Sun for moments read from standard input, one "serial latitude longitude" a
// line (the serial in UTC days, the place in degrees), for the check against erfa
// (sun_reference.py). Writes one line a moment: right ascension, declination, mean and
// apparent sidereal time, subsolar latitude and longitude, the Earth-fixed unit vector and
// the Sun's elevation at the place.
#include <cstdio>
#include <iostream>

#include "sky/sun.h"

int main() {
  double serial = 0.0, latitude = 0.0, longitude = 0.0;
  while (std::cin >> serial >> latitude >> longitude) {
    const sky::UtcMoment moment{serial};
    const sky::Equatorial sun = sky::sun_equatorial(moment);
    const sky::GeoPoint below = sky::subsolar_point(moment);
    const sky::Direction toward = sky::sun_direction(moment);
    std::printf("%.9f %.9f %.9f %.9f %.9f %.9f %.12f %.12f %.12f %.9f\n", sun.right_ascension_deg,
                sun.declination_deg, sky::greenwich_mean_sidereal_deg(moment),
                sky::greenwich_apparent_sidereal_deg(moment), below.lat_deg, below.lon_deg,
                toward.x, toward.y, toward.z, sky::sun_elevation_deg(moment, latitude, longitude));
  }
  return std::cin.eof() ? 0 : 1;
}
