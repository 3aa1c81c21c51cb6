// Every field of the mission state, by name, in the order of its declaration.
#pragma once

#include "mission/mission_state.h"

namespace mission {

// Calls visit(name, value) once per field.
template <class Visit>
void for_each_field(const MissionState& s, Visit&& visit) {
  visit("saved_keyboard_status", s.saved_keyboard_status);
  visit("id_text", s.id_text);
  visit("reference_altitude_km", s.reference_altitude_km);
  visit("model_earth_radius_km", s.model_earth_radius_km);
  visit("orbit_number", s.orbit_number);
  visit("site_lat_deg", s.site_lat_deg);
  visit("site_lon_deg", s.site_lon_deg);
  visit("heading", s.heading);
  visit("on_orbit", s.on_orbit);
  visit("period_min", s.period_min);
  visit("altitude_km", s.altitude_km);
  visit("inclination_deg", s.inclination_deg);
  visit("latitude_ratio", s.latitude_ratio);
  visit("start_phase_deg", s.start_phase_deg);
  visit("node_lon_deg", s.node_lon_deg);
  visit("working_altitude_km", s.working_altitude_km);
  visit("ground_period_min", s.ground_period_min);
  visit("orbit_rate_deg", s.orbit_rate_deg);
  visit("ground_rate_deg", s.ground_rate_deg);
  visit("met_day", s.met_day);
  visit("met_hour", s.met_hour);
  visit("met_minute", s.met_minute);
  visit("met_total_min", s.met_total_min);
  visit("launch_date_serial", s.launch_date_serial);
  visit("launch_time_text", s.launch_time_text);
  visit("ascent_steps", s.ascent_steps);
  visit("step_count", s.step_count);
  visit("catching_up", s.catching_up);
  visit("catch_up_target_min", s.catch_up_target_min);
  visit("last_step_clock_s", s.last_step_clock_s);
  visit("sub_lat_deg", s.sub_lat_deg);
  visit("sub_lon_deg", s.sub_lon_deg);
  visit("orbit_angle_deg", s.orbit_angle_deg);
  visit("prev_lat_deg", s.prev_lat_deg);
  visit("display_type", s.display_type);
  visit("quick_mode", s.quick_mode);
  visit("velocity_kmh", s.velocity_kmh);
  visit("shown_altitude_km", s.shown_altitude_km);
  visit("last_key", s.last_key);
  visit("modified_mode", s.modified_mode);
  visit("altitude_change_km", s.altitude_change_km);
  visit("locate_request", s.locate_request);
  visit("frame_colour", s.frame_colour);
  visit("map_colour", s.map_colour);
  visit("panel_col", s.panel_col);
  visit("bottom_row", s.bottom_row);
}

}  // namespace mission
