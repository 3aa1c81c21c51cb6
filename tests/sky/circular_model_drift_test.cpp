// How far the program's circular model drifts from SGP4 for the space station, started from
// the answers the elements give: the model has no oblateness (its node stands still, its
// period is the set's mean motion's) and turns the Earth once per 1440 minutes, and its
// latitude is a sinusoid of the time. The figures are the README's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "mission/mission_state.h"
#include "orbit/ascent.h"
#include "orbit/ground_track.h"
#include "orbit/orbit_constants.h"
#include "orbit/orbit_guards.h"
#include "orbit/orbit_relations.h"
#include "platform/decimal_text.h"
#include "sky/sub_satellite.h"

namespace {

constexpr double kGroundKmPerRad = 6371.0;
constexpr int kStartsInADay = 1440 / 7;
// Half a minute of arc each way.
constexpr double kStartToleranceKm = 1.4;
// What the README and docs/fidelity.md say, within a tenth.
constexpr double kReadmeMedianRevolutionKm = 900;
constexpr double kReadmeWorstRevolutionKm = 2600;
constexpr double kReadmeMedian12HoursKm = 900;
constexpr double kReadmeWorst12HoursKm = 2600;

const char* const kIss =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";

// "51,38,N" as the on-orbit question reads it: the minutes join the degrees, the letter
// turns the sign.
float typed_angle(const std::string& answer, char negative_letter) {
  const std::size_t first = answer.find(',');
  const std::size_t second = answer.find(',', first + 1);
  const double value =
      platform::decimal_to_double(answer.substr(0, first)) +
      platform::decimal_to_double(answer.substr(first + 1, second - first - 1)) / 60.0;
  return static_cast<float>(answer.back() == negative_letter ? -value : value);
}

// None where the dialogue would ask again: the geodetic latitude near the turning points can
// lie beyond the inclination.
std::optional<mission::MissionState> answered_state(const sky::OnOrbitAnswerText& answers) {
  mission::MissionState state;
  state.orbit_number = 1;
  state.reference_altitude_km = orbit::kReferenceAltitudeKm;
  state.model_earth_radius_km = orbit::kModelEarthRadiusKm;
  state.site_lat_deg = typed_angle(answers.latitude, 'S');
  state.site_lon_deg = typed_angle(answers.longitude, 'W');
  state.heading = answers.movement;
  state.on_orbit = true;
  state.period_min = static_cast<float>(platform::decimal_to_double(answers.period_min));
  state.altitude_km = orbit::altitude_from_period(state.period_min);
  state.inclination_deg = static_cast<float>(platform::decimal_to_double(answers.inclination_deg));
  if (!orbit::inclination_reachable(state.site_lat_deg, state.inclination_deg)) return std::nullopt;
  orbit::set_up_ground_track(state);
  orbit::start_ground_track(state);
  return state;
}

double ground_distance_km(sky::GeoPoint a, sky::GeoPoint b) {
  return sky::central_angle_rad(sky::direction_of(a), sky::direction_of(b)) * kGroundKmPerRad;
}

struct Drift {
  double worst_at_start_km = 0.0;
  // Every minute's distance over the first revolution (92 minutes) and the first 12 hours.
  std::vector<double> first_revolution_km, first_12_hours_km;
};

constexpr int kRevolutionMin = 92;
constexpr int kTwelveHoursMin = 720;

// From starts every 7 minutes over the day after the epoch, the distance between the model's
// point after every step and SGP4's point as many minutes later.
Drift measure_drift() {
  const sky::ElementSet set = *sky::pick_element_set(kIss, "").set;
  Drift drift;
  for (int start = 0; start < kStartsInADay; ++start) {
    const sky::UtcMoment t0{set.epoch.serial_days + start * 7 / 1440.0};
    const sky::OnOrbitStart fix = sky::on_orbit_start(set, t0);
    const sky::OnOrbitAnswerText answers = sky::on_orbit_answer_text(fix);
    std::optional<mission::MissionState> answered = answered_state(answers);
    if (!answered) continue;
    mission::MissionState& state = *answered;
    // The answers put the model where the object is, to their rounding to the minute.
    drift.worst_at_start_km = std::max(drift.worst_at_start_km,
                                       ground_distance_km({state.sub_lon_deg, state.sub_lat_deg},
                                                          {fix.below.lon_deg, fix.below.lat_deg}));
    for (int minute = 1; minute <= kTwelveHoursMin; ++minute) {
      orbit::update_ascent_as_at(state, state.step_count);
      orbit::propagate_step(state);
      const sky::OnOrbitStart real = sky::on_orbit_start(set, {t0.serial_days + minute / 1440.0});
      const double km = ground_distance_km({state.sub_lon_deg, state.sub_lat_deg},
                                           {real.below.lon_deg, real.below.lat_deg});
      drift.first_12_hours_km.push_back(km);
      if (minute <= kRevolutionMin) drift.first_revolution_km.push_back(km);
    }
  }
  return drift;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Within every revolution, not only at the moments its error nearly cancels: the sinusoid
// and the steady ground rate stand in for a great circle over a turning Earth.
TEST(CircularModel, DriftsFromSgp4ForTheSpaceStationAsTheReadmeSays) {
  const Drift drift = measure_drift();
  ASSERT_GT(drift.first_revolution_km.size(), kStartsInADay * kRevolutionMin * 3u / 4);
  EXPECT_LT(drift.worst_at_start_km, kStartToleranceKm);
  const double median_revolution = median(drift.first_revolution_km);
  const double worst_revolution = std::ranges::max(drift.first_revolution_km);
  const double median_12 = median(drift.first_12_hours_km);
  const double worst_12 = std::ranges::max(drift.first_12_hours_km);
  std::printf(
      "over the first revolution: median %.0f km, at most %.0f km; over 12 hours: median "
      "%.0f km, at most %.0f km\n",
      median_revolution, worst_revolution, median_12, worst_12);
  // The README's figures.
  EXPECT_NEAR(median_revolution, kReadmeMedianRevolutionKm, 0.1 * kReadmeMedianRevolutionKm);
  EXPECT_NEAR(worst_revolution, kReadmeWorstRevolutionKm, 0.1 * kReadmeWorstRevolutionKm);
  EXPECT_NEAR(median_12, kReadmeMedian12HoursKm, 0.1 * kReadmeMedian12HoursKm);
  EXPECT_NEAR(worst_12, kReadmeWorst12HoursKm, 0.1 * kReadmeWorst12HoursKm);
}

}  // namespace
