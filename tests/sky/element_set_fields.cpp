// The element set the program reads from a file, for the check against python3-sgp4's
// readers (omm_reference.py). Reads a choice (a catalogue number or a name) on each line of
// standard input and writes one line each: the catalogue number, the epoch's year, its day
// of the year and its date serial, B*, the inclination, the node, the eccentricity, the
// argument of perigee, the mean anomaly, the mean motion, then the name.
#include <cstdio>
#include <iostream>
#include <string>

#include "sky/element_set.h"
#include "support/probe_output.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ELEMENT_FILE < choices\n", argv[0]);
    return 2;
  }
  const std::string elements = test_support::whole_file(argv[1]);
  std::string choice;
  while (std::getline(std::cin, choice)) {
    const sky::PickedElementSet picked = sky::pick_element_set(elements, choice);
    if (!picked.set) {
      std::fprintf(stderr, "%s: %s\n", argv[1], picked.error.c_str());
      return 1;
    }
    const sky::ElementSet& s = *picked.set;
    std::printf("%d %d %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %s\n",
                s.catalogue_number, s.epoch_year, s.epoch_day_of_year, s.epoch.serial_days,
                s.bstar_per_earth_radius, s.inclination_deg, s.ascending_node_deg, s.eccentricity,
                s.argument_of_perigee_deg, s.mean_anomaly_deg, s.mean_motion_rev_per_day,
                s.name.c_str());
  }
  return 0;
}
