// The typical mission, shared by tests and benchmarks: KSC with every answer its default
// (heading S, 160 nautical miles, 28.45 degrees), as the track starts and a few hours in.
#pragma once

#include <string>
#include <string_view>

#include "mission/mission_state.h"
#include "orbit/ground_track.h"
#include "platform/basic_date.h"

namespace test_support {

// The launch's track prepared with its 90-step ascent, before the first cycle.
inline mission::MissionState typical_launch() {
  mission::MissionState s;
  s.site_lat_deg = 28.45f;
  s.site_lon_deg = -80.7f;
  s.heading = std::string(1, 'S');  // a literal here trips g++ 12's false -Wrestrict
  s.altitude_km = 296.32f;
  s.orbit_number = 1;
  orbit::set_up_ground_track(s);
  s.ascent_steps = 90;
  orbit::start_ground_track(s);
  return s;
}

// A few hours in, past the ascent, in MODIFIED mode after one Up: what the panel shows.
inline mission::MissionState typical_tracking(std::string_view display_type = "V") {
  mission::MissionState s;
  s.display_type = display_type;
  s.inclination_deg = 28.5f;
  s.met_day = 0;
  s.met_hour = 3;
  s.met_minute = 25;
  s.orbit_number = 12;
  s.period_min = 90.3675f;
  s.altitude_km = 296.32f;
  s.ascent_steps = 90;
  s.step_count = 205;
  s.shown_altitude_km = 296.32f;  // past the ascent: the orbit's own
  s.velocity_kmh = 26098;
  s.sub_lat_deg = 28.5f;
  s.sub_lon_deg = -80.6f;
  s.altitude_change_km = 100;
  s.modified_mode = -1;
  s.launch_date_serial = platform::serial_from_date(1991, 3, 7);
  s.launch_time_text = "14:37:05";
  return s;
}

}  // namespace test_support
