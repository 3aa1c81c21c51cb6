// A second, separate computation of the track: the orbit relations, the ground track, the
// launch ascent and the order of one tracking cycle, written from the model's formulas alone
// (nothing here calls the orbit code). Every formula runs in double and is rounded to a
// single when it is stored; the next formula starts from the stored single.
#pragma once

#include <cmath>
#include <string>
#include <vector>

namespace control_test {

namespace ref {
constexpr double kPi = 3.141592502593994;  // the program's single pi, 3.1415925
constexpr double kEarthTurnMin = 1440.0009765625;
constexpr double kReferenceRadiusKm = 35785.0 + 6359.0;
constexpr double kEarthRadiusKm = 6359.0;
constexpr double kVelocityRadiusKm = 6378.38818359375;
constexpr double kAltitudeExponent = 0.6666666865348816;
constexpr float kInclinationStep = 0.100000001490116f;
}  // namespace ref

// What the user types while the track runs, as the model applies it.
enum class RefKey { quick, slow, clear, modified, up, down, right, left };

// Where a key is read: before the cycle's step (the wait poll of Slow mode) or after it.
enum class Poll { wait, step };

struct ScheduledKey {
  int cycle;  // 1 for the first cycle of the track
  Poll poll;
  RefKey key;
};

struct RefTrack {
  // Start values.
  float site_lat_deg = 0;
  float site_lon_deg = 0;
  std::string heading;
  bool on_orbit = false;

  // The columns of the trace, in its order.
  float step_count = 0;
  float met_total_min = 0;
  float met_day = 0;
  float met_hour = 0;
  float met_minute = 0;
  float sub_lat_deg = 0;
  float sub_lon_deg = 0;
  float orbit_angle_deg = 0;
  float orbit_number = 1;
  float inclination_deg = 0;
  float altitude_km = 0;
  float working_altitude_km = 0;
  float period_min = 0;
  float ground_period_min = 0;
  float orbit_rate_deg = 0;
  float ground_rate_deg = 0;
  float velocity_kmh = 0;
  float shown_altitude_km = 0;
  float altitude_change_km = 0;
  float quick_mode = 0;
  float modified_mode = 0;
  bool catching_up = false;

  float node_lon_deg = 0;
  float prev_lat_deg = 0;
  float catch_up_target_min = 0;
  float ascent_steps = 90;
};

inline float ref_normalize(float x) {
  while (x < -180.0f || x > 180.0f) {
    if (x < -180.0f) {
      x = x + 360.0f;
    } else if (x > 180.0f) {
      x = x - 360.0f;
    }
  }
  return x;
}

inline float ref_altitude_from_period(float period_min) {
  return static_cast<float>(std::pow(double{period_min} / 1440.0, ref::kAltitudeExponent) *
                                ref::kReferenceRadiusKm -
                            ref::kEarthRadiusKm);
}

inline float ref_velocity(float altitude_km, float ground_period_min) {
  return static_cast<float>((double{altitude_km} + ref::kVelocityRadiusKm) * ref::kPi /
                            ground_period_min * 120.0);
}

inline void ref_relations(RefTrack& t) {
  t.period_min = static_cast<float>(
      std::pow((double{t.working_altitude_km} + ref::kEarthRadiusKm) / ref::kReferenceRadiusKm,
               1.5) *
      1440.0);
  t.ground_period_min =
      static_cast<float>(double{t.period_min} / (ref::kEarthTurnMin - t.period_min) * 1440.0);
  t.orbit_rate_deg = static_cast<float>(360.0 / t.period_min);
  t.ground_rate_deg = static_cast<float>(360.0 / t.ground_period_min);
}

// The orbit as the dialogue leaves it after the inclination answer, the track at its start.
inline RefTrack ref_start(float site_lat_deg, float site_lon_deg, std::string heading,
                          float altitude_km, float inclination_deg, bool on_orbit,
                          float met_total_min) {
  RefTrack t;
  t.site_lat_deg = site_lat_deg;
  t.site_lon_deg = site_lon_deg;
  t.heading = std::move(heading);
  t.on_orbit = on_orbit;
  t.altitude_km = altitude_km;
  t.inclination_deg = inclination_deg == 0 ? site_lat_deg : inclination_deg;

  const float ratio = static_cast<float>(double{site_lat_deg} / t.inclination_deg);
  float phase = 0;
  if (ratio == 1.0f) {
    phase = 90;
  } else if (ratio == -1.0f) {
    phase = -90;
  } else {
    const double r = ratio;
    phase = static_cast<float>(std::atan(r / std::sqrt(1 - r * r)) * 180.0 / ref::kPi);
  }
  if (t.heading == "N") t.node_lon_deg = static_cast<float>(double{site_lon_deg} - phase);
  if (t.heading == "S") t.node_lon_deg = static_cast<float>(double{phase} - 180.0 + site_lon_deg);
  t.node_lon_deg = ref_normalize(t.node_lon_deg);

  t.working_altitude_km = altitude_km;
  ref_relations(t);
  const float first = static_cast<float>(std::cos(double{t.inclination_deg} * ref::kPi / 180.0));
  t.orbit_rate_deg = first;
  t.ground_rate_deg = first;

  t.sub_lat_deg = site_lat_deg;
  t.sub_lon_deg = site_lon_deg;
  t.orbit_angle_deg = site_lon_deg;
  t.met_total_min = on_orbit ? 0 : met_total_min;
  if (t.met_total_min > 0) {
    t.catch_up_target_min = t.met_total_min;
    t.met_total_min = 0;
    t.catching_up = true;
    t.quick_mode = 1;
  }
  return t;
}

inline void ref_split_met(RefTrack& t) {
  float m = std::fabs(t.met_total_min);
  t.met_day = static_cast<float>(std::floor(m / 1440.0));
  m = static_cast<float>(m - t.met_day * 1440.0);
  t.met_hour = static_cast<float>(std::floor(m / 60.0));
  t.met_minute = static_cast<float>(m - t.met_hour * 60.0);
}

inline void ref_stage(RefTrack& t, float velocity, float working) {
  t.velocity_kmh = velocity;
  t.working_altitude_km = working;
  ref_relations(t);
}

inline void ref_ascent(RefTrack& t) {
  if (t.on_orbit) {
    t.working_altitude_km = t.altitude_km;
    ref_relations(t);
    t.velocity_kmh = ref_velocity(t.working_altitude_km, t.ground_period_min);
    return;
  }
  const float c = t.step_count;
  const float a = t.altitude_km;
  if (c > 90) {
    t.working_altitude_km = a;
    t.velocity_kmh = ref_velocity(t.working_altitude_km, t.ground_period_min);
  } else if (c >= 1 && c < 22) {
    ref_stage(t, 2637, 50);
  } else if (c == 22) {
    ref_stage(t, 5843, static_cast<float>(0.25 * a));
  } else if (c == 45) {
    ref_stage(t, 9079, static_cast<float>(0.5 * a));
  } else if (c == 67) {
    ref_stage(t, 28387, static_cast<float>(0.75 * a));
  } else if (c == 90) {
    t.working_altitude_km = a;
    t.velocity_kmh = ref_velocity(t.working_altitude_km, t.ground_period_min);
    ref_relations(t);
  }
}

inline void ref_shown_ascent(RefTrack& t) {
  if (t.on_orbit) {
    t.shown_altitude_km = t.altitude_km;
    return;
  }
  const float c = t.step_count;
  const float a = t.altitude_km;
  if (c > 45) {
    t.shown_altitude_km = a;
  } else if (c >= 1 && c < 13) {
    t.shown_altitude_km = 50;
  } else if (c == 22) {
    t.velocity_kmh = 5843;
    t.shown_altitude_km = static_cast<float>(0.25 * a);
  } else if (c == 31) {
    t.velocity_kmh = 9079;
    t.shown_altitude_km = static_cast<float>(0.5 * a);
  } else if (c == 40) {
    t.velocity_kmh = 28387;
    t.shown_altitude_km = static_cast<float>(0.75 * a);
  }
}

inline void ref_step(RefTrack& t) {
  t.step_count = t.step_count + 1;
  t.sub_lon_deg = ref_normalize(t.sub_lon_deg + t.ground_rate_deg);
  t.orbit_angle_deg = ref_normalize(t.orbit_angle_deg + t.orbit_rate_deg);
  t.prev_lat_deg = t.sub_lat_deg;
  t.sub_lat_deg =
      static_cast<float>(t.inclination_deg *
                         std::sin((double{t.orbit_angle_deg} - t.node_lon_deg) * ref::kPi / 180.0));
  if (t.prev_lat_deg < 0 && t.sub_lat_deg >= 0) t.orbit_number = t.orbit_number + 1;
}

// Up and Down; a step to an altitude that has no orbit (the radius gone, or a period equal to
// the earth's turn, or numbers beyond a single) is refused whole.
inline void ref_altitude_step(RefTrack& t, float step_km) {
  RefTrack trial = t;
  trial.working_altitude_km = static_cast<float>(double{t.working_altitude_km} + step_km);
  if (!(trial.working_altitude_km > -6359.0f)) return;
  ref_relations(trial);
  if (double{trial.period_min} == ref::kEarthTurnMin) return;
  if (!std::isfinite(trial.period_min) || !std::isfinite(trial.ground_period_min) ||
      !std::isfinite(trial.orbit_rate_deg) || !std::isfinite(trial.ground_rate_deg) ||
      !std::isfinite(ref_velocity(trial.working_altitude_km, trial.ground_period_min))) {
    return;
  }
  trial.altitude_change_km = static_cast<float>(double{t.altitude_change_km} + step_km);
  trial.altitude_km = trial.working_altitude_km;
  t = trial;
}

inline void ref_apply(RefTrack& t, RefKey key) {
  const bool modified = t.modified_mode == -1;
  switch (key) {
    case RefKey::quick:
      t.quick_mode = 1;
      break;
    case RefKey::slow:
      t.quick_mode = 0;
      break;
    case RefKey::clear:
      ref_shown_ascent(t);  // the full panel redraw of the rebuild
      break;
    case RefKey::modified:
      t.modified_mode = modified ? 0.0f : -1.0f;
      break;
    case RefKey::up:
      ref_altitude_step(t, modified ? 10.0f : 100.0f);
      break;
    case RefKey::down:
      ref_altitude_step(t, modified ? -10.0f : -100.0f);
      break;
    case RefKey::right:
      t.inclination_deg = static_cast<float>(double{t.inclination_deg} + ref::kInclinationStep);
      break;
    case RefKey::left:
      t.inclination_deg = static_cast<float>(double{t.inclination_deg} - ref::kInclinationStep);
      break;
  }
}

// One tracking cycle; `cycle` counts from 1 and picks the keys read in it.
inline void ref_cycle(RefTrack& t, int cycle, const std::vector<ScheduledKey>& keys) {
  const auto apply_keys = [&](Poll poll) {
    for (const ScheduledKey& k : keys) {
      if (k.cycle == cycle && k.poll == poll) ref_apply(t, k.key);
    }
  };
  ref_split_met(t);
  ref_ascent(t);
  if (!t.catching_up) apply_keys(Poll::wait);
  ref_step(t);
  if (!t.catching_up) apply_keys(Poll::step);
  t.met_total_min = t.met_total_min + 1;
  if (!t.catching_up) ref_shown_ascent(t);
  if (t.catching_up && t.step_count >= t.catch_up_target_min) {
    t.catching_up = false;
    ref_shown_ascent(t);  // the full panel redraw of the rebuild
    t.step_count = t.step_count + 8;
    t.met_total_min = t.met_total_min + 8;
    t.quick_mode = 0;
  }
}

}  // namespace control_test
