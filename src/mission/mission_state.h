// The one record of all mission values, created once at start-up and never re-created:
// a rerun from the exit prompt reuses it, so a field keeps its value until a step writes it.
// Fields are in the order of the program's field table (the headless --state dump follows it).
#pragma once

#include <cstdint>
#include <string>

namespace mission {

struct MissionState {
  std::uint8_t saved_keyboard_status = 0;
  std::string id_text;
  float reference_altitude_km = 0;
  float model_earth_radius_km = 0;
  float orbit_number = 0;
  float site_lat_deg = 0;
  float site_lon_deg = 0;
  std::string heading;
  bool on_orbit = false;
  float period_min = 0;
  float altitude_km = 0;
  float inclination_deg = 0;
  float latitude_ratio = 0;
  float start_phase_deg = 0;
  float node_lon_deg = 0;
  float working_altitude_km = 0;
  float ground_period_min = 0;
  float orbit_rate_deg = 0;
  float ground_rate_deg = 0;
  float met_day = 0;
  float met_hour = 0;
  float met_minute = 0;
  double met_total_min = 0;       // counted exactly (minute_count.h)
  double launch_date_serial = 0;  // whole days; date serials are held in double precision
  std::string launch_time_text;
  float ascent_steps = 0;
  double step_count = 0;  // counted exactly (minute_count.h)
  bool catching_up = false;
  double catch_up_target_min = 0;
  float last_step_clock_s = 0;
  float sub_lat_deg = 0;
  float sub_lon_deg = 0;
  float orbit_angle_deg = 0;
  float prev_lat_deg = 0;
  std::string display_type;
  float quick_mode = 0;  // 1 Quick, 0 Slow
  float velocity_kmh = 0;
  float shown_altitude_km = 0;
  std::string last_key;
  float modified_mode = 0;  // -1 on, 0 off
  float altitude_change_km = 0;
  float locate_request = 0;  // 1 requested, 0 not
  float frame_colour = 0;
  float map_colour = 0;
  float panel_col = 0;
  float bottom_row = 0;
  // The additions the original never had; each waits for a key or an option.
  // The moment at which the mission time is 0, in whole seconds UTC since 30 December 1899.
  double met_zero_utc_s = 0;
  bool footprint_on = false;   // F
  bool night_on = false;       // N
  bool real_track_on = false;  // T: the real track of the object an element set started
  // The passes page's observer and minimum elevation (P); until its questions are answered
  // once, the observer stands at the track's start.
  bool observer_chosen = false;
  float observer_lat_deg = 0;
  float observer_lon_deg = 0;
  float min_elevation_deg = 10;
};

}  // namespace mission
