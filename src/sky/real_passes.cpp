#include "sky/real_passes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/clock.h"
#include "sky/earth_models.h"
#include "sky/interval_search.h"
#include "sky/sphere.h"
#include "sky/sub_satellite.h"
#include "sky/sun.h"

namespace sky {

namespace {

constexpr double kMinutesPerDay = platform::kMinutesPerDay;
constexpr double kSecondsPerMinute = platform::kSecondsPerMinute;
// WGS-72's, which the elements are fitted with: here only for the orbit's scale.
constexpr double kMuKm3PerMin2 = kWgs72MuKm3PerS2 * kSecondsPerMinute * kSecondsPerMinute;
// The Earth's turn against the stars.
constexpr double kEarthTurnRadPerMin = 7.2921158553e-5 * kSecondsPerMinute;

// The search grid: the object goes at most this far round the Earth between two of its
// moments (two minutes on a low orbit, a quarter of an hour on a geostationary one). The
// elevation's highs and lows come about half an orbit apart, so each lies between its two
// neighbours on the grid, where the search for it starts.
constexpr double kArcPerStepRad = 8.0 * kRadiansPerDegree;
constexpr double kMinStepMin = 1.0 / kSecondsPerMinute;
constexpr double kMaxStepMin = 20.0;

// How closely the moments are found: rises, sets and the decay to well under a millisecond;
// the highest point, where the elevation hardly changes, to a hundredth of a second.
constexpr double kCrossingToleranceMin = 1e-6;
constexpr double kHighestToleranceMin = 2e-4;

// The margins on the elevation's rate (osculating_scale): the perigee a little lower, the
// speed a little higher than the orbit at the start says, for SGP4's short-period terms and
// the drag; and the angle between the ellipsoid's normal and the radius (at most 0.19 deg).
constexpr double kPerigeeMargin = 0.01;
constexpr double kSpeedMargin = 1.1;
constexpr double kNormalSlackDeg = 0.2;

// The visibility's sampling: at least every two seconds, further where neither the Sun's
// elevation nor the Earth's shadow can change the answer before. The Sun's elevation
// changes by at most the Earth's turn plus the Sun's own motion, 15.04 degrees an hour.
constexpr double kVisibilityStepMin = 2.0 / kSecondsPerMinute;
constexpr double kSunElevationRateDegPerMin = 0.26;

// The shorter of a golden section's two lengths.
constexpr double kGoldenMinor = 0.3819660112501051;

// Below every elevation: what the searches see where SGP4 gives no position.
constexpr double kNoPositionDeg = -1000.0;

bool finite(double value) {
  return std::isfinite(value);
}

// The scale of the orbit from SGP4's state at the start, taken as a Kepler orbit: the grid's
// step, and bounds of the object's speed over the ground and of how low it comes, from which
// the elevation's rate is bounded.
struct OrbitScale {
  double step_min = kMinStepMin;
  double speed_km_min = std::numeric_limits<double>::infinity();
  double lowest_radius_km = 0.0;
};

OrbitScale osculating_scale(const TemeState& s) {
  const double rx = s.x_km, ry = s.y_km, rz = s.z_km;
  const double vx = s.vx_km_s * kSecondsPerMinute, vy = s.vy_km_s * kSecondsPerMinute,
               vz = s.vz_km_s * kSecondsPerMinute;
  const double r = std::sqrt(rx * rx + ry * ry + rz * rz);
  const double v2 = vx * vx + vy * vy + vz * vz;
  const double rv = rx * vx + ry * vy + rz * vz;
  const double hx = ry * vz - rz * vy, hy = rz * vx - rx * vz, hz = rx * vy - ry * vx;
  const double h = std::sqrt(hx * hx + hy * hy + hz * hz);
  // The eccentricity vector: ((v^2 - mu / r) r - (r . v) v) / mu.
  const double radial = v2 - kMuKm3PerMin2 / r;
  const double ex = (radial * rx - rv * vx) / kMuKm3PerMin2;
  const double ey = (radial * ry - rv * vy) / kMuKm3PerMin2;
  const double ez = (radial * rz - rv * vz) / kMuKm3PerMin2;
  const double e = std::sqrt(ex * ex + ey * ey + ez * ez);
  const double perigee_km = h * h / (kMuKm3PerMin2 * (1.0 + e));
  OrbitScale scale;
  if (!(perigee_km > 0.0) || !finite(perigee_km)) return scale;  // falling straight: the finest
  const double perigee_rate = h / (perigee_km * perigee_km);
  scale.step_min =
      std::clamp(kArcPerStepRad / (perigee_rate + kEarthTurnRadPerMin), kMinStepMin, kMaxStepMin);
  scale.lowest_radius_km = perigee_km * (1.0 - kPerigeeMargin);
  if (e < 1.0) {
    const double apogee_km = h * h / (kMuKm3PerMin2 * (1.0 - e));
    scale.speed_km_min = kSpeedMargin * (h / perigee_km + kEarthTurnRadPerMin * apogee_km);
  }
  return scale;
}

// The shortest distance at which an object at least `radius_km` from the Earth's centre can
// stand at an elevation of at most `elevation_deg`, from a place between the poles' and the
// equator's radii (the range falls as the elevation grows; its least over the place's radii
// lies at one of their ends). 0 where the object may come down to the surface.
double least_range_km(double elevation_deg, double radius_km) {
  const double e = radians(std::min(elevation_deg + kNormalSlackDeg, 90.0));
  double least = std::numeric_limits<double>::infinity();
  for (double place_km : {kWgs84PoleKm, kWgs84EquatorKm}) {
    if (!(radius_km > place_km)) return 0.0;
    const double across = place_km * std::cos(e);
    least = std::min(least,
                     std::sqrt(radius_km * radius_km - across * across) - place_km * std::sin(e));
  }
  return least;
}

struct Sample {
  double minute = 0.0;
  double elevation_deg = kNoPositionDeg;
  bool has_position = false;
};

struct Crossing {
  double minute;
  bool rising;
};

// The object seen from the observer.
class Sky {
 public:
  Sky(const Sgp4& model, UtcMoment from, const Observer& observer, double min_elevation_deg)
      : model_(model),
        from_(from),
        since_epoch_min_((from.serial_days - model.epoch().serial_days) * kMinutesPerDay),
        frame_(local_frame_of({observer.lon_deg, observer.lat_deg})),
        min_elevation_deg_(min_elevation_deg),
        never_up_(min_elevation_deg >= 90.0) {
    // On the ellipsoid at sea level: the normal's length to the axis is N, and the point lies
    // N (1 - e^2) sin(lat) above the equator's plane.
    const double lat = radians(observer.lat_deg), lon = radians(observer.lon_deg);
    const double normal_km =
        kWgs84EquatorKm / std::sqrt(1.0 - kWgs84E2 * std::sin(lat) * std::sin(lat));
    site_ = {normal_km * std::cos(lat) * std::cos(lon), normal_km * std::cos(lat) * std::sin(lon),
             normal_km * (1.0 - kWgs84E2) * std::sin(lat)};
  }

  UtcMoment moment(double minute) const { return {from_.serial_days + minute / kMinutesPerDay}; }

  std::optional<EarthFixedKm> position(double minute) const {
    const Sgp4Position at = model_.at_minutes_since_epoch(since_epoch_min_ + minute);
    if (at.fault != Sgp4Fault::none) return std::nullopt;
    return earth_fixed_of(at.state, moment(minute));
  }

  std::optional<TemeState> state(double minute) const {
    const Sgp4Position at = model_.at_minutes_since_epoch(since_epoch_min_ + minute);
    if (at.fault != Sgp4Fault::none) return std::nullopt;
    return at.state;
  }

  LookAngles look_at(const EarthFixedKm& object) const {
    const EarthFixedKm toward{object.x - site_.x, object.y - site_.y, object.z - site_.z};
    const double up = dot(toward, frame_.up);
    const double north = dot(toward, frame_.north);
    const double east = dot(toward, frame_.east);
    double azimuth_deg = degrees(std::atan2(east, north));
    if (azimuth_deg < 0.0) azimuth_deg += kFullTurnDeg;
    if (azimuth_deg >= kFullTurnDeg) azimuth_deg = 0.0;
    return {degrees(std::atan2(up, std::hypot(north, east))), azimuth_deg};
  }

  // At a rise, a set or a highest point, where the searches saw a position.
  SkyPoint sky_point(double minute) const {
    const LookAngles look = look_at(position(minute).value_or(EarthFixedKm{}));
    return {minute, look.elevation_deg, look.azimuth_deg};
  }

  Sample sample(double minute) const {
    const std::optional<EarthFixedKm> object = position(minute);
    if (!object) return {minute, kNoPositionDeg, false};
    const EarthFixedKm toward{object->x - site_.x, object->y - site_.y, object->z - site_.z};
    const double up = dot(toward, frame_.up);
    const double across = std::hypot(dot(toward, frame_.north), dot(toward, frame_.east));
    return {minute, degrees(std::atan2(up, across)), true};
  }

  double elevation_deg(double minute) const { return sample(minute).elevation_deg; }
  bool above(double elevation_deg) const {
    return !never_up_ && elevation_deg >= min_elevation_deg_;
  }
  bool above(const Sample& s) const { return above(s.elevation_deg); }
  double min_elevation_deg() const { return min_elevation_deg_; }

 private:
  const Sgp4& model_;
  UtcMoment from_;
  double since_epoch_min_;
  LocalFrame frame_;
  EarthFixedKm site_;
  double min_elevation_deg_;
  bool never_up_;
};

// The moment in [low, high] where `above` changes from what it is at `low`, to the crossing
// tolerance: the end of the last bracket that is above, where the object has a position.
template <typename Above>
double bisect(const Above& above, double low, double high, bool low_above) {
  while (high - low > kCrossingToleranceMin) {
    const double middle = (low + high) / 2;
    if (above(middle) == low_above) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low_above ? low : high;
}

// Rises and sets along a walk over a grid, forward or back in time.
class Walker {
 public:
  Walker(const Sky& sky, const OrbitScale& scale) : sky_(sky), scale_(scale) {}

  // Hands each rise and set to `take`, in the walk's order, while it answers true. Returns
  // the first moment of the walk at which SGP4 gives no position, to the crossing tolerance.
  template <typename Take>
  std::optional<double> walk(const Grid& grid, bool backward, const Take& take) const {
    const auto moment = [&](long long j) { return grid.moment(backward ? grid.count() - j : j); };
    const auto take_both = [&](const std::optional<std::array<Crossing, 2>>& found) {
      if (!found) return true;
      const Crossing& first = backward ? (*found)[1] : (*found)[0];
      const Crossing& second = backward ? (*found)[0] : (*found)[1];
      return take(first) && take(second);
    };
    Sample last = sky_.sample(moment(0));
    if (!last.has_position) return last.minute;
    std::optional<Sample> earlier;
    for (long long j = 1; j <= grid.count(); ++j) {
      const Sample next = sky_.sample(moment(j));
      if (!next.has_position) {
        const auto [good, bad] = last_position(last.minute, next.minute);
        const Sample end = sky_.sample(good);
        if (sky_.above(end) != sky_.above(last)) take(crossing(last, end));
        return bad;
      }
      bool going_on = true;
      if (sky_.above(next) != sky_.above(last)) {
        going_on = take(crossing(last, next));
      } else if (!earlier) {
        // An extreme just after the walk's first moment.
        if (nearer(last, next)) going_on = take_both(reach_across(last, last, next));
      } else if (sky_.above(*earlier) == sky_.above(last) && nearer(last, *earlier) &&
                 !nearer(next, last)) {
        going_on = take_both(reach_across(*earlier, last, next));
      }
      if (!going_on) return std::nullopt;
      earlier = last;
      last = next;
    }
    // An extreme just before its last moment.
    if (earlier && sky_.above(*earlier) == sky_.above(last) && nearer(last, *earlier)) {
      take_both(reach_across(*earlier, last, last));
    }
    return std::nullopt;
  }

 private:
  // The rise or set between moments on either side of the minimum elevation.
  Crossing crossing(const Sample& a, const Sample& b) const {
    const Sample& earlier = a.minute < b.minute ? a : b;
    const Sample& later = a.minute < b.minute ? b : a;
    const auto above = [&](double t) { return sky_.above(sky_.elevation_deg(t)); };
    return {bisect(above, earlier.minute, later.minute, sky_.above(earlier)), sky_.above(later)};
  }

  // The last moment with a position and the first without, between `good` and `bad`.
  std::array<double, 2> last_position(double good, double bad) const {
    while (std::fabs(bad - good) > kCrossingToleranceMin) {
      const double middle = (good + bad) / 2;
      if (sky_.position(middle)) {
        good = middle;
      } else {
        bad = middle;
      }
    }
    return {good, bad};
  }

  // The elevation's rate, degrees a minute, while it lies between `elevation_deg` and the
  // minimum elevation: the speed over the range from which the object can be seen there.
  double elevation_rate_bound(double elevation_deg) const {
    const double range_km =
        least_range_km(std::max(elevation_deg, sky_.min_elevation_deg()), scale_.lowest_radius_km);
    return range_km > 0.0 ? degrees(scale_.speed_km_min / range_km)
                          : std::numeric_limits<double>::infinity();
  }

  // Whether `a` lies nearer the minimum elevation than `b`, on the same side of it.
  bool nearer(const Sample& a, const Sample& b) const {
    return sky_.above(a) ? a.elevation_deg < b.elevation_deg : a.elevation_deg > b.elevation_deg;
  }

  // Moments on one side of the minimum elevation, `m` the nearest to it and either one of the
  // ends or between them: the elevation may reach across between the ends, and back. Its
  // extreme is narrowed in on (golden sections of the longer side) until a moment lies
  // across, or until the elevation's rate no longer lets it reach across from the best
  // moment within the bracket.
  std::optional<std::array<Crossing, 2>> reach_across(const Sample& a, const Sample& m,
                                                      const Sample& b) const {
    const bool inside = sky_.above(m);
    const double sign = inside ? -1.0 : 1.0;  // a low point inside, a high one outside
    const double rate = elevation_rate_bound(m.elevation_deg);
    const Sample& first = a.minute < b.minute ? a : b;
    const Sample& last = a.minute < b.minute ? b : a;
    double low = first.minute, high = last.minute;
    Sample best = m;
    while (high - low > kHighestToleranceMin) {
      const double reach = std::max(best.minute - low, high - best.minute);
      if (std::fabs(best.elevation_deg - sky_.min_elevation_deg()) > rate * reach) break;
      const bool later = high - best.minute > best.minute - low;
      const double t = later ? best.minute + kGoldenMinor * (high - best.minute)
                             : best.minute - kGoldenMinor * (best.minute - low);
      const Sample tried = sky_.sample(t);
      if (sky_.above(tried) != inside) {
        return std::array<Crossing, 2>{crossing(first, tried), crossing(tried, last)};
      }
      if (sign * tried.elevation_deg > sign * best.elevation_deg) {
        (later ? low : high) = best.minute;
        best = tried;
      } else {
        (later ? high : low) = t;
      }
    }
    return std::nullopt;
  }

  const Sky& sky_;
  const OrbitScale& scale_;
};

struct Stretch {
  std::optional<double> rise;
  std::optional<double> set;
  double end = 0.0;  // the set, else the span's end or the last moment with a position
};

struct Stretches {
  std::vector<Stretch> stretches;
  std::optional<double> decayed_min;
};

// The stretches above the minimum elevation that overlap [0, span], each with the rise and
// set that bound it within one span on either side, up to the decay.
Stretches stretches_over(const Sky& sky, const OrbitScale& scale, double span) {
  const Walker walker(sky, scale);
  Stretches out;
  std::optional<Stretch> open;
  if (sky.above(sky.sample(0.0))) {
    open = Stretch{};
    walker.walk(Grid(-span, 0.0, scale.step_min), true, [&](const Crossing& c) {
      open->rise = c.minute;
      return false;
    });
  }
  double last_minute = span;
  out.decayed_min = walker.walk(Grid(0.0, span, scale.step_min), false, [&](const Crossing& c) {
    if (c.rising) {
      open = Stretch{c.minute, std::nullopt};
    } else if (open) {
      open->set = c.minute;
      open->end = c.minute;
      out.stretches.push_back(*open);
      open.reset();
    }
    return true;
  });
  if (out.decayed_min) {
    // Just before the decay: the last moment the search saw a position.
    last_minute = std::max(0.0, *out.decayed_min - kCrossingToleranceMin);
  }
  if (open) {
    open->end = last_minute;
    if (!out.decayed_min) {
      walker.walk(Grid(span, 2 * span, scale.step_min), false, [&](const Crossing& c) {
        open->set = c.minute;
        open->end = c.minute;
        return false;
      });
      if (!open->set) open->end = span;
    }
    out.stretches.push_back(*open);
  }
  return out;
}

// The highest point within [low, high]: the best point of the grid, then searched for
// around it.
double highest_within(const Sky& sky, const OrbitScale& scale, double low, double high) {
  return grid_maximum([&](double t) { return sky.elevation_deg(t); }, low, high, scale.step_min,
                      golden_steps_within(2 * scale.step_min, kHighestToleranceMin));
}

// The Earth's own shadow in the Sun's parallel light. Stretched along its axis by the ratio
// of its radii, the ellipsoid becomes a sphere of the equator's radius, and its shadow the
// cylinder that sunlit() takes: so the poles' shadow is 21 km narrower than a sphere's of the
// equator's radius would be. The penumbra and the air, which move the edge a few tens of km
// at a low orbit, are left out: the Sun's centre decides, as it does for the twilight.
struct Shade {
  bool lit = true;
  double depth_km = 0.0;  // how far inside the shadow, in the stretched space
};

Shade shade_of(const Direction& sun, const EarthFixedKm& object) {
  constexpr double kStretch = kWgs84EquatorKm / kWgs84PoleKm;
  const double z = sun.z * kStretch;
  const double norm = std::sqrt(sun.x * sun.x + sun.y * sun.y + z * z);
  const Direction toward{sun.x / norm, sun.y / norm, z / norm};
  const EarthFixedKm stretched{object.x, object.y, object.z * kStretch};
  if (sunlit(toward, stretched, kWgs84EquatorKm)) return {};
  const double along = dot(stretched, toward);
  const double across = std::hypot(stretched.x - along * toward.x, stretched.y - along * toward.y,
                                   stretched.z - along * toward.z);
  return {false, std::min(-along, kWgs84EquatorKm - across)};
}

// Whether at some moment of [low, high] the observer's Sun is at or below civil twilight's
// end while the object is sunlit: tried at the highest point, then along the pass, each
// moment as far on as neither question's answer can change before.
bool visible_within(const Sky& sky, const OrbitScale& scale, const Observer& observer, double low,
                    double high, double highest) {
  const double shadow_rate_km_min = scale.speed_km_min * kWgs84EquatorKm / kWgs84PoleKm;
  // How long until the answer at `t` can change; 0 when the object is seen.
  const auto wait_at = [&](double t) {
    const Direction sun = sun_direction(sky.moment(t));
    const double sun_above_deg =
        sun_elevation_deg(sun, observer.lat_deg, observer.lon_deg) + kCivilTwilightDepthDeg;
    const bool dark = sun_above_deg <= 0.0;
    const std::optional<EarthFixedKm> object = sky.position(t);
    if (!object) return kVisibilityStepMin;
    const Shade shade = shade_of(sun, *object);
    if (dark && shade.lit) return 0.0;
    double wait = 0.0;
    if (!dark) wait = sun_above_deg / kSunElevationRateDegPerMin;
    if (!shade.lit) wait = std::max(wait, shade.depth_km / shadow_rate_km_min);
    return finite(wait) ? wait : kVisibilityStepMin;
  };
  if (wait_at(highest) == 0.0) return true;
  for (double t = low;;) {
    const double wait = wait_at(t);
    if (wait == 0.0) return true;
    if (t >= high) return false;
    t = std::min(high, t + std::max(kVisibilityStepMin, wait));
  }
}

// As find_passes answers: nothing rises for a question without an answer.
bool answerable(const PassQuery& query) {
  const Observer& observer = query.observer;
  return finite(observer.lat_deg) && std::fabs(observer.lat_deg) <= 90.0 &&
         finite(observer.lon_deg) && !std::isnan(query.min_elevation_deg) && query.span_min > 0.0;
}

}  // namespace

std::optional<LookAngles> look_angles(const Sgp4& model, const Observer& observer,
                                      UtcMoment moment) {
  const Sky sky(model, moment, observer, 0.0);
  const std::optional<EarthFixedKm> object = sky.position(0.0);
  if (!object) return std::nullopt;
  return sky.look_at(*object);
}

PassList find_real_passes(const Sgp4& model, UtcMoment from, const PassQuery& query) {
  PassList list;
  if (!finite(from.serial_days)) {
    list.outlook = PassOutlook::no_orbit;  // no moment to find the object at
    return list;
  }
  if (!answerable(query)) return list;
  const double span = std::min(query.span_min, kMaxPassSpanMin);
  const double min_elevation = std::max(query.min_elevation_deg, -90.0);
  const Sky sky(model, from, query.observer, min_elevation);
  const std::optional<TemeState> start = sky.state(0.0);
  if (!start) {
    list.outlook = PassOutlook::no_orbit;
    list.decayed_min = 0.0;
    return list;
  }
  const OrbitScale scale = osculating_scale(*start);

  const Stretches found = stretches_over(sky, scale, span);
  list.decayed_min = found.decayed_min;
  for (const Stretch& stretch : found.stretches) {
    const double low = stretch.rise.value_or(0.0);
    const double high = stretch.end;
    const double highest = highest_within(sky, scale, low, high);
    Pass pass;
    if (stretch.rise) pass.rise = sky.sky_point(*stretch.rise);
    pass.highest = sky.sky_point(highest);
    if (stretch.set) pass.set = sky.sky_point(*stretch.set);
    pass.visible = visible_within(sky, scale, query.observer, low, high, highest);
    list.passes.push_back(pass);
  }
  list.outlook = outlook_of(list, span);
  return list;
}

}  // namespace sky
