#include "control/passes_questions.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/basic_format.h"
#include "platform/input_fields.h"
#include "sky/sphere.h"

namespace control {
namespace {

constexpr std::string_view kLatitudeQuestion = " OBSERVER LATITUDE (DEG, + NORTH)";
constexpr std::string_view kLongitudeQuestion = " OBSERVER LONGITUDE (DEG, + EAST)";
constexpr std::string_view kMinElevationQuestion = " MINIMUM ELEVATION (DEG)";
constexpr std::string_view kLatitudeOutOfRange = " LATITUDE MUST BE FROM -90 TO 90 - TRY AGAIN";
constexpr std::string_view kLongitudeOutOfRange = " LONGITUDE MUST BE FROM -180 TO 180 - TRY AGAIN";
constexpr std::string_view kAllObjectsQuestion = " ALL OBJECTS OF THE FILE (Y/N) [N]";
// Below the horizon nothing is seen: a negative minimum would list passes no one can see.
constexpr std::string_view kMinElevationOutOfRange =
    " MINIMUM ELEVATION MUST BE 0 OR MORE - TRY AGAIN";

// One number, or the default for an empty answer. Text that is not one number is asked
// again as every numeric question asks it.
float ask_number(platform::Console& console, std::string_view question, float default_value) {
  const std::string prompt =
      std::string(question) + " [" + default_answer_text(default_value) + "]";
  constexpr std::array kOneNumber{platform::FieldKind::number};
  for (;;) {
    // Taken as text first, so that an empty answer can be told from a typed 0.
    const std::string typed = console.input_text(prompt);
    if (typed.empty()) return default_value;
    const platform::ParsedFields parsed = platform::parse_fields(typed, kOneNumber);
    if (parsed.error == platform::FieldError::none) {
      const float value = parsed.values.front().number;
      return value == 0 ? 0.0f : value;  // a typed -0 is shown as 0 when next asked
    }
    if (parsed.error == platform::FieldError::overflow) console.print_line("Overflow");
    console.print_line("Redo from start");
  }
}

float ask_within(platform::Console& console, std::string_view question, float default_value,
                 float low, float high, std::string_view out_of_range) {
  for (;;) {
    const float value = ask_number(console, question, default_value);
    if (value >= low && value <= high) return value;
    console.print_line(out_of_range);
  }
}

// The track's start as an observer: a start typed beyond the ranges the questions allow (a
// latitude past a pole, a longitude past 180) is offered as the place it stands for.
struct StartPlace {
  float lat_deg;
  float lon_deg;
};

StartPlace start_place(const mission::MissionState& state) {
  if (std::fabs(state.site_lat_deg) <= kMaxObserverLatDeg &&
      std::fabs(state.site_lon_deg) <= kMaxObserverLonDeg) {
    return {state.site_lat_deg, state.site_lon_deg};
  }
  const sky::GeoPoint place =
      sky::geo_point_of(sky::direction_of({state.site_lon_deg, state.site_lat_deg}));
  return {static_cast<float>(place.lat_deg), static_cast<float>(place.lon_deg)};
}

}  // namespace

std::string default_answer_text(float value) {
  std::string text = platform::free_format(value);
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void ask_pass_questions(mission::MissionState& state, platform::Console& console) {
  const StartPlace start = start_place(state);
  const float lat_default = state.observer_chosen ? state.observer_lat_deg : start.lat_deg;
  const float lon_default = state.observer_chosen ? state.observer_lon_deg : start.lon_deg;
  const float lat = ask_within(console, kLatitudeQuestion, lat_default, -kMaxObserverLatDeg,
                               kMaxObserverLatDeg, kLatitudeOutOfRange);
  const float lon = ask_within(console, kLongitudeQuestion, lon_default, -kMaxObserverLonDeg,
                               kMaxObserverLonDeg, kLongitudeOutOfRange);
  const float min_elevation =
      ask_within(console, kMinElevationQuestion, state.min_elevation_deg, 0.0f,
                 std::numeric_limits<float>::infinity(), kMinElevationOutOfRange);
  state.observer_lat_deg = lat;
  state.observer_lon_deg = lon;
  state.min_elevation_deg = min_elevation;
  state.observer_chosen = true;
}

bool ask_all_objects(platform::Console& console) {
  const std::string answer = platform::upper_case(console.input_text(kAllObjectsQuestion));
  return !answer.empty() && answer.front() == 'Y';
}

}  // namespace control
