/*
 * Turns the typed orbit into an altitude in km and an inclination, then sets up the ground track
 * from them. The altitude is either computed from a period or read as a number with a unit, and
 * each of these questions repeats until its check accepts the answer. The inclination is checked
 * against the starting latitude, so the launch menu has to have stored that first.
 */
#include "app/orbit_questions.h"

#include <cmath>
#include <limits>
#include <string>

#include "app/short_answer.h"
#include "mission/length_units.h"
#include "orbit/ground_track.h"
#include "orbit/orbit_guards.h"
#include "orbit/orbit_relations.h"
#include "platform/basic_format.h"
#include "platform/constant_text.h"

namespace app {
namespace {

constexpr float kStatuteMileKm = 1.609344f;
constexpr std::string_view kDefaultAltitudeAnswer = "160N";
constexpr std::string_view kAltitudeLead = " Orbital Altitude  [";
constexpr std::string_view kAltitudeClose = "]";
constexpr std::string_view kAltitudeQuestion =
    platform::kJoinedText<kAltitudeLead, kDefaultAltitudeAnswer, kAltitudeClose>;

constexpr std::string_view kNoSuchOrbit = " THAT GIVES NO ORBIT - TRY AGAIN";
constexpr std::string_view kInclinationTooSmall =
    " INCLINATION MUST BE AT LEAST THE STARTING LATITUDE - TRY AGAIN";

// A number beyond the singles is kept as an infinity, which gives no orbit and is asked
// again.
float single_or_infinity(double x) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // The test has to come before the cast, because converting a double beyond the range of float is
  // undefined behaviour.
  if (std::fabs(x) > std::numeric_limits<float>::max()) return x > 0 ? kInfinity : -kInfinity;
  return static_cast<float>(x);
}

// The unit is the answer's last letter, except that an answer ending in "KM" is in
// kilometres too, not in statute miles.
float km_per_unit(std::string_view answer) {
  // altitude_answer_km can also be called from outside with lower-case text, so the case is
  // settled here again.
  const std::string upper = platform::upper_case(answer);
  if (std::string_view(upper).ends_with("KM")) return 1.0f;
  const char unit = upper.empty() ? ' ' : upper.back();
  // "100M" becomes 160.9344 km and "100K" 100 km, while a bare "160" means the same as "160N".
  return unit == 'M' ? kStatuteMileKm : unit == 'K' ? 1.0f : mission::kKmPerNauticalMile;
}

float ask_period_altitude(platform::Console& console, mission::MissionState& state) {
  for (;;) {
    const float period = console.input_number("Time Period for One Orbit in Minutes");
    if (orbit::period_answer_valid(period)) {
      // Stored only once accepted, so a refused period leaves the state as it was.
      state.period_min = period;
      return orbit::altitude_from_period(period);
    }
    console.print_line(kNoSuchOrbit);
  }
}

float ask_altitude(platform::Console& console) {
  for (;;) {
    console.print_line(kAltitudeQuestion);
    const std::string answer = platform::upper_case(
        console.input_text("(Use M for miles N for nautical miles K for KM or nautical Miles) :"));
    console.print_line();
    // The default goes through the same parsing as typed text, so its unit letter matters.
    const float altitude = altitude_answer_km(answer.empty() ? kDefaultAltitudeAnswer : answer);
    if (orbit::orbit_defined(altitude)) return altitude;
    console.print_line(kNoSuchOrbit);
  }
}

float ask_inclination(platform::Console& console, float site_lat_deg) {
  for (;;) {
    console.print("                    Orbital Inclination (>=");
    console.print_number(site_lat_deg);
    console.print(")[");
    console.print_number(site_lat_deg);
    console.print("] :");
    const float inclination = console.input_number("", {.keep_cursor = true});
    console.print_line();
    // A ground track reaches no higher latitude than its inclination allows, so a start at 28.45
    // degrees cannot lie on an orbit inclined by 20.
    if (orbit::inclination_reachable(site_lat_deg, inclination)) return inclination;
    console.print_line(kInclinationTooSmall);
  }
}

}  // namespace

float altitude_answer_km(std::string_view answer) {
  // The typed number and the factor meet in double; only the product becomes a single.
  return single_or_infinity(platform::number_value(answer) * double{km_per_unit(answer)});
}

void ask_orbit_questions(mission::MissionState& state, platform::Console& console) {
  console.print_line();
  const std::string choice =
      short_answer(console.input_text("               Enter Period OR Altitude (P or [A])"));
  console.print_line();
  // Only P asks for the period; an empty answer or another letter goes to the altitude question.
  state.altitude_km = choice == "P" ? ask_period_altitude(console, state) : ask_altitude(console);
  state.inclination_deg = ask_inclination(console, state.site_lat_deg);
  // Works from the state alone, so altitude and inclination both have to be stored before this
  // call.
  orbit::set_up_ground_track(state);
}

}  // namespace app
