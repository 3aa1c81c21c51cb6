// The launch ascent of 90 steps, cycle by cycle, as the model's unit tests and the whole
// program's traces both check it: the altitude whose relations the cycle's step is made
// with, the panel's VEL and its shown ALTITUDE after the cycle. The figures are known by hand.
#pragma once

#include <array>

#include "orbit/orbit_relations.h"

namespace test_support {

// An altitude of the course: the orbit's as set up before the first stage, the first
// stage's 50 km, a fraction of the orbit's altitude, or the orbit's own.
enum class AscentAltitude { set_up, first_stage, quarter, half, three_quarter, full };

// VEL after the cycle: what it held before the track, a stage's fixed figure, or the orbit
// formula with the ground period of the three-quarter stage (one cycle) or the orbit's own.
enum class AscentVelocity {
  before,
  v2637,
  v5843,
  v9079,
  v28387,
  formula_with_stage_ground,
  formula
};

struct AscentCourseRow {
  int first_cycle;
  int last_cycle;
  AscentAltitude behind_step;
  AscentVelocity velocity;
  AscentAltitude shown;
};

// clang-format off
inline constexpr std::array<AscentCourseRow, 10> kAscentCourse{{
  // cycles     altitude behind the step         VEL shown                                  ALTITUDE shown
  {1,   1,      AscentAltitude::set_up,          AscentVelocity::before,                    AscentAltitude::first_stage},
  {2,   21,     AscentAltitude::first_stage,     AscentVelocity::v2637,                     AscentAltitude::first_stage},
  {22,  22,     AscentAltitude::first_stage,     AscentVelocity::v5843,                     AscentAltitude::quarter},
  {23,  30,     AscentAltitude::quarter,         AscentVelocity::v5843,                     AscentAltitude::quarter},
  {31,  39,     AscentAltitude::quarter,         AscentVelocity::v9079,                     AscentAltitude::half},
  {40,  45,     AscentAltitude::quarter,         AscentVelocity::v28387,                    AscentAltitude::three_quarter},
  {46,  67,     AscentAltitude::half,            AscentVelocity::v9079,                     AscentAltitude::full},
  {68,  90,     AscentAltitude::three_quarter,   AscentVelocity::v28387,                    AscentAltitude::full},
  {91,  91,     AscentAltitude::full,            AscentVelocity::formula_with_stage_ground, AscentAltitude::full},
  {92,  120,    AscentAltitude::full,            AscentVelocity::formula,                   AscentAltitude::full},
}};
// clang-format on

// The altitude of the course for an orbit at altitude_km.
inline float course_altitude_km(AscentAltitude altitude, float altitude_km) {
  switch (altitude) {
    case AscentAltitude::first_stage:
      return 50.0f;
    case AscentAltitude::quarter:
      return 0.25f * altitude_km;
    case AscentAltitude::half:
      return 0.5f * altitude_km;
    case AscentAltitude::three_quarter:
      return 0.75f * altitude_km;
    case AscentAltitude::set_up:
    case AscentAltitude::full:
      break;
  }
  return altitude_km;
}

// VEL after a cycle for an orbit at altitude_km, when it held before_kmh before the track.
inline float course_velocity_kmh(AscentVelocity velocity, float altitude_km, float before_kmh) {
  switch (velocity) {
    case AscentVelocity::before:
      return before_kmh;
    case AscentVelocity::v2637:
      return 2637.0f;
    case AscentVelocity::v5843:
      return 5843.0f;
    case AscentVelocity::v9079:
      return 9079.0f;
    case AscentVelocity::v28387:
      return 28387.0f;
    case AscentVelocity::formula_with_stage_ground:
      return orbit::orbit_velocity_kmh(
          altitude_km, orbit::orbit_relations_for(0.75f * altitude_km).ground_period_min);
    case AscentVelocity::formula:
      break;
  }
  return orbit::orbit_velocity_kmh(altitude_km,
                                   orbit::orbit_relations_for(altitude_km).ground_period_min);
}

}  // namespace test_support
