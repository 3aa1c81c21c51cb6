#include "hosts/elements/object_start.h"

#include <algorithm>
#include <cmath>

#include "platform/number_text.h"
#include "sky/sub_satellite.h"

namespace elements {
namespace {

constexpr long kHundredths = 100;
constexpr long kArcminutesPerDegree = 60;
constexpr int kAgeDecimals = 1;
constexpr int kEccentricityDecimals = 7;  // as the set gives it
constexpr int kBoundDecimals = 2;
constexpr char kOnOrbitChoice[] = "7";
constexpr char kPeriodBranch[] = "P";
// The smallest inclination typed: an answer of 0 would take the latitude as inclination.
constexpr char kSmallestInclination[] = "0.01";
constexpr double kRightAngleDeg = 90.0;

// The name goes to a terminal, a title and a page: its control characters are not obeyed.
std::string object_name(const sky::ElementSet& set) {
  if (!set.name.empty()) return sky::printable_text(set.name);
  return platform::joined({"object ", set.catalogue_number});
}

// "0.1859667": a value that is not negative with so many decimals, at least one.
std::string fixed(double value, int decimals) {
  return platform::rounded_product_fixed_text(value, decimals);
}

std::string age_line(const std::string& name, double age_days) {
  const std::string age = fixed(std::fabs(age_days), kAgeDecimals);
  if (age_days < 0 && age != fixed(0.0, kAgeDecimals)) {
    return platform::joined({name, ": elements dated ", age, " days after the clock"});
  }
  std::string line = platform::joined({name, ": elements ", age, " days old"});
  if (age_days > kOldAfterDays) {
    platform::append_joined(line, {" (old: more than ", std::lround(kOldAfterDays),
                                   " days, the start may be far off)"});
  }
  return line;
}

std::string fault_text(sky::Sgp4Fault fault) {
  switch (fault) {
    case sky::Sgp4Fault::eccentricity_out_of_range:
      return "its eccentricity has left 0 to 1";
    case sky::Sgp4Fault::mean_motion_not_positive:
      return "its mean motion has fallen to 0";
    case sky::Sgp4Fault::semi_latus_rectum_negative:
      return "its orbit has no size left";
    case sky::Sgp4Fault::decayed:
      return "it has decayed (it lies below the Earth's surface)";
    case sky::Sgp4Fault::none:
      break;
  }
  return "no fault";
}

// Hundredths of a degree, as the inclination is typed.
long typed_hundredths(double degrees) {
  return std::lround(degrees * kHundredths);
}

// The dialogue takes no inclination below the starting latitude (the set-up would have no
// phase), but the geodetic point below may lie up to about 0.2 degree beyond the
// inclination near its turning point. The latitude is held at the last whole minute below
// the inclination typed (not on it: the two are rounded apart to single precision).
void hold_within_inclination(sky::OnOrbitStart& start, long inclination_hundredths) {
  const long max_minutes =
      std::max(0L, inclination_hundredths * kArcminutesPerDegree - 1) / kHundredths;
  const long minutes = std::lround(std::fabs(start.below.lat_deg) * kArcminutesPerDegree);
  if (minutes <= max_minutes) return;
  const double held = static_cast<double>(max_minutes) / kArcminutesPerDegree;
  start.below.lat_deg = std::copysign(held, start.below.lat_deg);
}

}  // namespace

sky::UtcMoment utc_moment_of(const platform::ClockReading& local, std::int32_t utc_offset_s) {
  const double seconds_of_day =
      static_cast<double>(local.centiseconds) / platform::kCentisecondsPerSecond - utc_offset_s;
  return {static_cast<double>(local.day_serial) + seconds_of_day / platform::kSecondsPerDay};
}

ObjectStart object_start(const sky::PickedElementSet& picked, sky::UtcMoment moment) {
  if (!picked.set) return {picked.error, {}, {}};
  const sky::ElementSet& set = *picked.set;
  const std::string name = object_name(set);
  if (set.eccentricity > kLargestEccentricity) {
    return {
        platform::joined({name, ": eccentricity ", fixed(set.eccentricity, kEccentricityDecimals),
                          " is above ", fixed(kLargestEccentricity, kBoundDecimals),
                          ": not a circular orbit, which is all the program can draw"}),
        {},
        {}};
  }
  sky::OnOrbitStart start = sky::on_orbit_start(set, moment);
  if (start.fault != sky::Sgp4Fault::none) {
    return {platform::joined(
                {name, ": SGP4 finds no position at the clock's moment: ", fault_text(start.fault),
                 " (SGP4 error ", static_cast<int>(start.fault), ")"}),
            {},
            {}};
  }
  const long inclination = typed_hundredths(start.inclination_deg);
  hold_within_inclination(start, inclination);
  sky::OnOrbitAnswerText text = sky::on_orbit_answer_text(start);
  if (inclination == 0) text.inclination_deg = kSmallestInclination;
  const std::string answers = platform::joined(
      {kOnOrbitChoice, "\n", text.latitude, "\n", text.longitude, "\n", text.movement, "\n",
       kPeriodBranch, "\n", text.period_min, "\n", text.inclination_deg, "\n"});
  std::string line = age_line(name, moment.serial_days - set.epoch.serial_days);
  if (start.inclination_deg > kRightAngleDeg) {
    // The model moves every track east and its latitude past the poles beyond 90 degrees: a
    // retrograde object's track is drawn, but as a rough picture of where it goes.
    platform::append_joined(line, {"; retrograde (inclination ", text.inclination_deg,
                                   "): the program's model moves it east, a rough track only"});
  }
  return {{}, line, answers};
}

std::vector<script::ScriptEvent> answer_events(const ObjectStart& start) {
  return script::parse_key_script(start.answers);
}

}  // namespace elements
