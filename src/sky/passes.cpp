#include "sky/passes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "orbit/orbit_constants.h"
#include "sky/footprint.h"
#include "sky/interval_search.h"

namespace sky {

namespace {

// The grid that brackets rises and sets: the sub-satellite point moves at most this far
// between its moments, and a pass shorter than a step is still found (see crossings_within).
constexpr double kArcPerStepDeg = 0.5;
constexpr double kMaxStepMin = 1;
constexpr double kMinStepMin = 1.0 / 600;
constexpr double kVisibilityStepMin = 1.0 / 6;  // the sunlight is asked every ten seconds
// The most points of the track a list's walks look at for each day of its span (begun),
// which bounds its work to a few tens of milliseconds a day: over three times what the
// fastest orbit above the surface needs at an inclination of 180 degrees. Only a track that
// the finest step cannot follow is cut short by it.
constexpr long long kMostPointsPerDay = 250'000;

bool finite(double value) {
  return std::isfinite(value);
}

// The object is above the minimum elevation while its sub-satellite point lies within the
// half-angle of the observer: everything is asked in that one distance.
class Sky {
 public:
  Sky(const TrackModel& model, const Observer& observer, double half_angle_deg,
      long long most_points)
      : model_(model),
        observer_up_(direction_of({observer.lon_deg, observer.lat_deg})),
        half_angle_deg_(half_angle_deg),
        most_points_(most_points) {
    const double lat_rate_deg =
        orbit::program_radians(std::fabs(model.inclination_deg * model.orbit_rate_deg));
    arc_rate_deg_ = std::hypot(lat_rate_deg, model.ground_rate_deg);
    step_min_ = arc_rate_deg_ > 0
                    ? std::clamp(kArcPerStepDeg / arc_rate_deg_, kMinStepMin, kMaxStepMin)
                    : kMaxStepMin;
  }

  // Out of line: the searches ask it from many places, and the page would carry a copy of
  // the track model's trigonometry at each.
  [[gnu::noinline]] double distance_deg(double minute) const {
    ++points_;
    return central_angle_rad(sub_direction_at(model_, minute), observer_up_) / kRadiansPerDegree;
  }
  bool above(double minute) const { return distance_deg(minute) < half_angle_deg_; }
  double half_angle_deg() const { return half_angle_deg_; }
  double step_min() const { return step_min_; }
  double arc_rate_deg() const { return arc_rate_deg_; }
  // The list's work has run out: the walks go no further.
  bool worked_out() const { return points_ >= most_points_; }

 private:
  const TrackModel& model_;
  Direction observer_up_;
  double half_angle_deg_;
  double arc_rate_deg_ = 0;
  double step_min_ = kMaxStepMin;
  long long most_points_;
  mutable long long points_ = 0;  // looked at so far
};

struct Crossing {
  double minute;
  bool rising;
};

// A grid step whose ends are on the same side may still hide a short excursion to the
// other side: the point moves at most `slack_deg` within it, which bounds how far the
// distance can dip (or rise) between the ends. Where it might, the extreme is searched for.
void add_hidden_excursion(const Sky& sky, double low, double high, double low_deg, double high_deg,
                          double slack_deg, std::vector<Crossing>& out) {
  const bool inside = low_deg < sky.half_angle_deg();
  const double sign = inside ? 1 : -1;  // look for the farthest point inside, nearest outside
  if (sign * ((low_deg + high_deg + sign * slack_deg) / 2 - sky.half_angle_deg()) < 0) return;
  const auto signed_distance = [&](double t) { return sign * sky.distance_deg(t); };
  const double extreme = golden_maximum(signed_distance, low, high);
  if (sky.above(extreme) == inside) return;
  const auto above = [&](double t) { return sky.above(t); };
  out.push_back({bisect_change(above, low, extreme), !inside});
  out.push_back({bisect_change(above, extreme, high), inside});
}

// The rises and sets between two neighbouring moments of a grid, in time order.
void crossings_between(const Sky& sky, double low, double high, double low_deg, double high_deg,
                       double slack_deg, std::vector<Crossing>& out) {
  const bool low_above = low_deg < sky.half_angle_deg();
  if (low_above != (high_deg < sky.half_angle_deg())) {
    const auto above = [&](double t) { return sky.above(t); };
    out.push_back({bisect_change(above, low, high), !low_above});
  } else {
    add_hidden_excursion(sky, low, high, low_deg, high_deg, slack_deg, out);
  }
}

// Hands the rises and sets within [from, to] to `take` while it answers true: in time
// order, or with `backward` from `to` back to `from`. Returns the moment the walk had
// reached where the list's work ran out before its end.
template <typename Take>
std::optional<double> walk_crossings(const Sky& sky, double from, double to, bool backward,
                                     const Take& take) {
  const Grid grid(from, to, sky.step_min());
  const double slack_deg = sky.arc_rate_deg() * grid.step();
  const auto moment = [&](long long j) { return grid.moment(backward ? grid.count() - j : j); };
  double reached = moment(0);
  double reached_deg = sky.distance_deg(reached);
  std::vector<Crossing> found;
  for (long long j = 1; j <= grid.count(); ++j) {
    if (sky.worked_out()) return reached;
    const double next = moment(j);
    const double next_deg = sky.distance_deg(next);
    found.clear();
    if (backward) {
      crossings_between(sky, next, reached, next_deg, reached_deg, slack_deg, found);
      std::reverse(found.begin(), found.end());
    } else {
      crossings_between(sky, reached, next, reached_deg, next_deg, slack_deg, found);
    }
    for (const Crossing& c : found) {
      if (!take(c)) return std::nullopt;
    }
    reached = next;
    reached_deg = next_deg;
  }
  return std::nullopt;
}

SkyPoint sky_point(const TrackModel& model, const Observer& observer, double minute) {
  const LookAngles look = look_angles(model, observer, minute);
  return {minute, look.elevation_deg, look.azimuth_deg};
}

// The nearest approach within [low, high]: the best point of the grid, then searched for
// around it.
double highest_within(const Sky& sky, double low, double high) {
  return grid_maximum([&](double t) { return -sky.distance_deg(t); }, low, high, sky.step_min());
}

bool visible_within(const TrackModel& model, const Sunlight& sunlight, double low, double high,
                    double highest) {
  if (!sunlight.observer_dark || !sunlight.object_sunlit) return false;
  const auto seen = [&](double t) {
    return sunlight.observer_dark(t) && sunlight.object_sunlit(t, earth_fixed_at(model, t));
  };
  if (seen(highest)) return true;
  const Grid grid(low, high, kVisibilityStepMin);
  for (long long k = 0; k <= grid.count(); ++k) {
    if (seen(grid.moment(k))) return true;
  }
  return false;
}

struct Stretch {
  std::optional<double> rise;
  std::optional<double> set;
  double end = 0;  // the set, else the span's end or the list's cut
};

struct Stretches {
  std::vector<Stretch> stretches;
  std::optional<double> cut_min;
};

// The stretches above the minimum elevation that overlap [0, span], each with the rise
// and set that bound it within the reach of one span on either side; at most `most` of
// them, and as far as the list's work goes.
Stretches stretches_over(const Sky& sky, double span, std::size_t most) {
  Stretches out;
  std::optional<Stretch> open;
  if (sky.above(0)) {
    open = Stretch{std::nullopt, std::nullopt, span};
    walk_crossings(sky, -span, 0, true, [&](const Crossing& c) {
      if (!c.rising) return true;
      open->rise = c.minute;
      return false;
    });
  }
  const std::optional<double> worked_out =
      walk_crossings(sky, 0, span, false, [&](const Crossing& c) {
        if (c.rising) {
          if (out.stretches.size() >= most) {
            out.cut_min = c.minute;
            return false;
          }
          open = Stretch{c.minute, std::nullopt, span};
        } else if (open) {
          open->set = c.minute;
          open->end = c.minute;
          out.stretches.push_back(*open);
          open.reset();
        }
        return true;
      });
  if (worked_out) out.cut_min = worked_out;
  if (open) {
    if (worked_out) {
      open->end = *worked_out;
    } else {
      walk_crossings(sky, span, 2 * span, false, [&](const Crossing& c) {
        if (c.rising) return true;
        open->set = c.minute;
        open->end = c.minute;
        return false;
      });
    }
    out.stretches.push_back(*open);
  }
  return out;
}

}  // namespace

LookAngles look_angles(const TrackModel& model, const Observer& observer, double minute) {
  const LocalFrame frame = local_frame_of({observer.lon_deg, observer.lat_deg});
  const Direction sub = sub_direction_at(model, minute);
  const double toward_north = dot(sub, frame.north);
  const double toward_east = dot(sub, frame.east);
  // Seen from the observer, the object at radius R + h over a point psi away stands at
  // atan2(cos psi - R / (R + h), sin psi).
  const double radius_km = orbit::kModelEarthRadiusKm;
  const double elevation =
      std::atan2(dot(sub, frame.up) - radius_km / (radius_km + model.altitude_km),
                 std::hypot(toward_north, toward_east));
  double azimuth_deg = std::atan2(toward_east, toward_north) / kRadiansPerDegree;
  if (azimuth_deg < 0) azimuth_deg += 360;
  if (azimuth_deg >= 360) azimuth_deg = 0;
  return {elevation / kRadiansPerDegree, azimuth_deg};
}

PassList find_passes(const TrackModel& model, const PassQuery& query, const Sunlight& sunlight) {
  PassList list;
  if (!track_model_in_orbit(model)) {
    list.outlook = PassOutlook::no_orbit;
    return list;
  }
  const Observer& observer = query.observer;
  const bool answerable = finite(observer.lat_deg) && std::fabs(observer.lat_deg) <= 90 &&
                          finite(observer.lon_deg) && finite(query.min_elevation_deg) &&
                          query.min_elevation_deg < 90 && query.span_min > 0;
  if (!answerable) return list;
  const double span = std::min(query.span_min, kMaxPassSpanMin);
  const double min_elevation = std::max(query.min_elevation_deg, -90.0);

  const double days = std::max(1.0, std::ceil(span / kPassSpanMin));
  const Sky sky(model, observer, *footprint_half_angle_deg(model.altitude_km, min_elevation),
                kMostPointsPerDay * static_cast<long long>(days));
  const Stretches found =
      stretches_over(sky, span, kMaxPassesPerDay * static_cast<std::size_t>(days));
  list.cut_min = found.cut_min;
  for (const Stretch& stretch : found.stretches) {
    const double low = stretch.rise.value_or(0);
    const double high = stretch.end;
    const double highest = highest_within(sky, low, high);
    Pass pass;
    if (stretch.rise) pass.rise = sky_point(model, observer, *stretch.rise);
    pass.highest = sky_point(model, observer, highest);
    if (stretch.set) pass.set = sky_point(model, observer, *stretch.set);
    pass.visible = visible_within(model, sunlight, low, high, highest);
    list.passes.push_back(pass);
  }
  list.outlook = outlook_of(list, span);
  return list;
}

PassOutlook outlook_of(const PassList& list, double span_min) {
  if (list.passes.empty()) return PassOutlook::no_pass;
  const Pass& first = list.passes.front();
  const bool up_throughout = list.passes.size() == 1 && !list.decayed_min && !list.cut_min &&
                             !(first.rise && first.rise->minute > 0) &&
                             !(first.set && first.set->minute < span_min);
  return up_throughout ? PassOutlook::always_up : PassOutlook::passes;
}

}  // namespace sky
