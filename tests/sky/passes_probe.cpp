// Prints the pass search's results for the cases on standard input, one a line:
//   site_lat site_lon heading inclination altitude_km steps observer_lat observer_lon
//   min_elevation span_min
// The track is set up as an on-orbit start there and taken `steps` minutes on; the model's
// numbers are printed first, so that passes_reference.py follows the very same track.
#include <cstdio>
#include <iostream>
#include <string>

#include "orbit/ground_track.h"
#include "orbit/orbit_relations.h"
#include "sky/passes.h"
#include "support/on_orbit_state.h"
#include "support/probe_output.h"

int main() {
  float site_lat = 0;
  float site_lon = 0;
  std::string heading;
  float inclination = 0;
  float altitude = 0;
  int steps = 0;
  sky::PassQuery query;
  while (std::cin >> site_lat >> site_lon >> heading >> inclination >> altitude >> steps >>
         query.observer.lat_deg >> query.observer.lon_deg >> query.min_elevation_deg >>
         query.span_min) {
    mission::MissionState state =
        test_support::on_orbit_state(site_lat, site_lon, inclination, altitude, heading);
    for (int i = 0; i < steps; ++i) orbit::propagate_step(state);
    const sky::TrackModel model = sky::track_model_of(state);
    std::printf("model %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", model.start_lon_deg,
                model.start_orbit_angle_deg, model.node_lon_deg, model.inclination_deg,
                model.ground_rate_deg, model.orbit_rate_deg, model.altitude_km);
    const sky::PassList list = sky::find_passes(model, query, {});
    std::printf("outlook %s\n", test_support::outlook_name(list.outlook));
    for (const sky::Pass& pass : list.passes) {
      std::printf("pass");
      test_support::print_point(pass.rise);
      test_support::print_point(pass.highest);
      test_support::print_point(pass.set);
      std::printf("\n");
    }
    std::printf("end\n");
  }
  return 0;
}
