// The program's SGP4 for the element sets of a file, for the check against python3-sgp4
// (sgp4_reference.py). Reads "catalogue_number minutes_since_epoch" lines from standard
// input and writes one line each: SGP4's fault code, the TEME position (km) and velocity
// (km/s), the epoch's date serial, then the on-orbit start at that moment: geodetic
// latitude, longitude and height, 1 when north-going, the period and the inclination.
#include <cstdio>
#include <iostream>
#include <string>

#include "sky/element_set.h"
#include "sky/sgp4.h"
#include "sky/sub_satellite.h"
#include "support/probe_output.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ELEMENT_FILE < queries\n", argv[0]);
    return 2;
  }
  const std::string elements = test_support::whole_file(argv[1]);
  std::string number;
  double minutes = 0.0;
  while (std::cin >> number >> minutes) {
    const sky::PickedElementSet picked = sky::pick_element_set(elements, number);
    if (!picked.set) {
      std::fprintf(stderr, "%s\n", picked.error.c_str());
      return 1;
    }
    const sky::ElementSet& set = *picked.set;
    const sky::Sgp4Position at = sky::Sgp4(set).at_minutes_since_epoch(minutes);
    const sky::TemeState& s = at.state;
    const sky::UtcMoment moment{set.epoch.serial_days + minutes / 1440.0};
    const sky::OnOrbitStart start = sky::on_orbit_start(set, moment);
    std::printf("%d %.9f %.9f %.9f %.12f %.12f %.12f %.12f %.12f %.12f %.9f %d %.9f %.9f\n",
                static_cast<int>(at.fault), s.x_km, s.y_km, s.z_km, s.vx_km_s, s.vy_km_s, s.vz_km_s,
                set.epoch.serial_days, start.below.lat_deg, start.below.lon_deg,
                start.below.altitude_km, start.north_going ? 1 : 0, start.period_min,
                start.inclination_deg);
  }
  return std::cin.eof() ? 0 : 1;
}
