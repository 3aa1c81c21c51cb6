// The one table of the mission-state fields, by name, in the order of their declaration:
// the state dump, the trace columns and the tests all take the fields from here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "mission/mission_state.h"

namespace mission {

using FieldMember =
    std::variant<std::uint8_t MissionState::*, std::string MissionState::*, bool MissionState::*,
                 float MissionState::*, double MissionState::*>;

struct Field {
  std::string_view name;
  FieldMember member;
};

// clang-format off
inline constexpr Field kFields[] = {
    // written by app: program start
    {"saved_keyboard_status", &MissionState::saved_keyboard_status},
    {"id_text",               &MissionState::id_text},
    {"reference_altitude_km", &MissionState::reference_altitude_km},
    {"model_earth_radius_km", &MissionState::model_earth_radius_km},
    // app (program start, launch-site menu) and orbit (propagation)
    {"orbit_number",          &MissionState::orbit_number},
    // app: the launch-site menu
    {"site_lat_deg",          &MissionState::site_lat_deg},
    {"site_lon_deg",          &MissionState::site_lon_deg},
    {"heading",               &MissionState::heading},
    {"on_orbit",              &MissionState::on_orbit},
    // app (orbit questions), orbit (relations) and control (altitude and inclination keys)
    {"period_min",            &MissionState::period_min},
    {"altitude_km",           &MissionState::altitude_km},
    {"inclination_deg",       &MissionState::inclination_deg},
    // orbit: the ground-track set-up
    {"latitude_ratio",        &MissionState::latitude_ratio},
    {"start_phase_deg",       &MissionState::start_phase_deg},
    {"node_lon_deg",          &MissionState::node_lon_deg},
    // orbit (relations, ascent) and control (altitude keys)
    {"working_altitude_km",   &MissionState::working_altitude_km},
    {"ground_period_min",     &MissionState::ground_period_min},
    {"orbit_rate_deg",        &MissionState::orbit_rate_deg},
    {"ground_rate_deg",       &MissionState::ground_rate_deg},
    // app (mission-time questions), orbit (split of the mission time), control (loop)
    {"met_day",               &MissionState::met_day},
    {"met_hour",              &MissionState::met_hour},
    {"met_minute",            &MissionState::met_minute},
    {"met_total_min",         &MissionState::met_total_min},
    // app: the launch-time answers
    {"launch_date_serial",    &MissionState::launch_date_serial},
    {"launch_time_text",      &MissionState::launch_time_text},
    // app (track preparation), orbit (propagation) and control (catch-up, Slow timing)
    {"ascent_steps",          &MissionState::ascent_steps},
    {"step_count",            &MissionState::step_count},
    {"catching_up",           &MissionState::catching_up},
    {"catch_up_target_min",   &MissionState::catch_up_target_min},
    {"last_step_clock_s",     &MissionState::last_step_clock_s},
    // orbit: the propagation
    {"sub_lat_deg",           &MissionState::sub_lat_deg},
    {"sub_lon_deg",           &MissionState::sub_lon_deg},
    {"orbit_angle_deg",       &MissionState::orbit_angle_deg},
    {"prev_lat_deg",          &MissionState::prev_lat_deg},
    // app: the display question
    {"display_type",          &MissionState::display_type},
    // control: the tracking loop and the Q and S keys
    {"quick_mode",            &MissionState::quick_mode},
    // orbit: the ascent and the shown ascent
    {"velocity_kmh",          &MissionState::velocity_kmh},
    {"shown_altitude_km",     &MissionState::shown_altitude_km},
    // control: the command keys
    {"last_key",              &MissionState::last_key},
    {"modified_mode",         &MissionState::modified_mode},
    {"altitude_change_km",    &MissionState::altitude_change_km},
    // display (locate circle) and control (L key, end of a catch-up)
    {"locate_request",        &MissionState::locate_request},
    // display: the tracking display's build
    {"frame_colour",          &MissionState::frame_colour},
    {"map_colour",            &MissionState::map_colour},
    {"panel_col",             &MissionState::panel_col},
    {"bottom_row",            &MissionState::bottom_row},
    // app: the mission-time questions
    {"met_zero_utc_s",        &MissionState::met_zero_utc_s},
    // control: the F, N and T keys
    {"footprint_on",          &MissionState::footprint_on},
    {"night_on",              &MissionState::night_on},
    {"real_track_on",         &MissionState::real_track_on},
    // control: the passes page
    {"observer_chosen",       &MissionState::observer_chosen},
    {"observer_lat_deg",      &MissionState::observer_lat_deg},
    {"observer_lon_deg",      &MissionState::observer_lon_deg},
    {"min_elevation_deg",     &MissionState::min_elevation_deg},
};
// clang-format on

// The field of that name, if there is one.
std::optional<Field> field_named(std::string_view name);

// A field's value as text: numbers as %.9g (a count held in double, when whole, with every
// digit), texts as they are, flags as 0 or 1.
std::string field_text(const MissionState& state, const Field& field);

// field_text added to the end of `out`.
void append_field_text(std::string& out, const MissionState& state, const Field& field);

}  // namespace mission
