// The real pass search for the element sets of a file, for the check against python3-sgp4
// (real_passes_reference.py). Reads lines of
//   catalogue_number from_serial_days observer_lat observer_lon min_elevation span_min
// from standard input and writes for each the outlook, the decay's minute or "-", one line
// per pass (rise, highest and set as minute, elevation, azimuth, or "- - -"; then 1 when
// visible) and "end".
#include <cstdio>
#include <iostream>
#include <string>

#include "sky/element_set.h"
#include "sky/real_passes.h"
#include "sky/sgp4.h"
#include "support/probe_output.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ELEMENT_FILE < queries\n", argv[0]);
    return 2;
  }
  const std::string elements = test_support::whole_file(argv[1]);
  std::string number;
  double from = 0;
  sky::PassQuery query;
  while (std::cin >> number >> from >> query.observer.lat_deg >> query.observer.lon_deg >>
         query.min_elevation_deg >> query.span_min) {
    const sky::PickedElementSet picked = sky::pick_element_set(elements, number);
    if (!picked.set) {
      std::fprintf(stderr, "%s\n", picked.error.c_str());
      return 1;
    }
    const sky::PassList list = sky::find_real_passes(sky::Sgp4(*picked.set), {from}, query);
    std::printf("outlook %s", test_support::outlook_name(list.outlook));
    if (list.decayed_min) {
      std::printf(" %.9f\n", *list.decayed_min);
    } else {
      std::printf(" -\n");
    }
    for (const sky::Pass& pass : list.passes) {
      std::printf("pass");
      test_support::print_point(pass.rise);
      test_support::print_point(pass.highest);
      test_support::print_point(pass.set);
      std::printf(" %d\n", pass.visible ? 1 : 0);
    }
    std::printf("end\n");
  }
  return std::cin.eof() ? 0 : 1;
}
