/*
 * Predicts where an orbiting object is, and how fast it moves, from one element set. The
 * constructor does the work that depends on the set alone: it recovers the mean motion, then
 * derives the drag coefficients, the secular rates and, for long periods, the deep-space terms.
 * Each prediction then carries the mean elements to the asked time, applies drag and periodic
 * corrections, solves Kepler's equation and rotates the result into the output frame. Predictions
 * are const and build on no earlier call; failures are reported as a fault code in the result.
 */
#include "sky/sgp4.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/clock.h"
#include "sky/earth_models.h"
#include "sky/sphere.h"

namespace sky {

namespace {

// WGS-72, the constants the element sets are fitted with. Lengths in Earth radii, time in
// minutes: ke is the square root of the gravitational parameter in those units.
constexpr double kEarthRadiusKm = kWgs72EquatorKm;
constexpr double kMuKm3PerS2 = kWgs72MuKm3PerS2;
constexpr double kJ2 = kWgs72J2;
constexpr double kJ3 = kWgs72J3;
constexpr double kJ4 = kWgs72J4;
constexpr double kJ3OverJ2 = kJ3 / kJ2;
constexpr double kSecondsPerMinute = platform::kSecondsPerMinute;
constexpr double kMinutesPerDay = platform::kMinutesPerDay;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
const double kKe =
    kSecondsPerMinute / std::sqrt(kEarthRadiusKm * kEarthRadiusKm * kEarthRadiusKm / kMuKm3PerS2);
// Speeds are worked out in units where the gravitational parameter is 1; ke makes them Earth radii
// per minute, and the rest makes that km/s.
const double kVelocityKmS = kEarthRadiusKm * kKe / kSecondsPerMinute;
constexpr double kTwoThirds = 2.0 / 3.0;

// The atmosphere's density function: q0 = 120 km and s = 78 km above the surface.
constexpr double kDensityQ0Km = 120.0;
constexpr double kDensitySKm = 78.0;
// Perigees below 156 km lower s; below 98 km it stays at 20 km.
constexpr double kLowPerigeeKm = 156.0;
constexpr double kVeryLowPerigeeKm = 98.0;
constexpr double kVeryLowSKm = 20.0;
// Below 220 km of perigee the drag's higher-order terms are dropped.
constexpr double kSimpleDragPerigeeKm = 220.0;
constexpr double kDeepSpacePeriodMin = 225.0;
// Below it the eccentricity-dependent drag terms are left out.
constexpr double kSmallEccentricity = 1.0e-4;
// The J3 term's 1/(1 + cos i) near i = 180.
constexpr double kRetrogradeGuard = 1.5e-12;
constexpr double kSmallestEccentricity = 1.0e-6;
// Drag may carry a near-circular orbit's eccentricity slightly below zero. Down to this value it
// is raised to the smallest eccentricity; below it the prediction is a fault.
constexpr double kLeastEccentricity = -0.001;
constexpr double kKeplerTolerance = 1.0e-12;
constexpr int kKeplerIterations = 10;
constexpr double kKeplerLargestStep = 0.95;
// 1950 January 0.0, where the deep-space terms count days from.
constexpr double kJulianDateOf1950 = 2433281.5;

}  // namespace

std::string_view sgp4_fault_text(Sgp4Fault fault) {
  switch (fault) {
    case Sgp4Fault::none:
      return "no fault";
    case Sgp4Fault::eccentricity_out_of_range:
      return "the orbit has decayed: its mean eccentricity left the range 0 to 1";
    case Sgp4Fault::mean_motion_not_positive:
      return "the orbit has decayed: its mean motion fell to zero";
    case Sgp4Fault::perturbed_eccentricity_out_of_range:
      return "no orbit: the Sun's and the Moon's terms take its eccentricity out of the range 0 "
             "to 1";
    case Sgp4Fault::semi_latus_rectum_negative:
      return "the orbit has decayed: it no longer closes";
    case Sgp4Fault::decayed:
      return "the orbit has decayed: the object is below the Earth's surface";
  }
  // Reached only for a value that is none of the enumerators. With no default in the switch,
  // compilers can warn when a new fault has no text.
  return "no orbit";
}

// Shared by the constructor and by deep-space predictions, whose inclination changes with time, so
// both use the same formulas.
Sgp4::InclinationTerms Sgp4::inclination_terms(double inclination) {
  InclinationTerms terms;
  terms.cos_i = std::cos(inclination);
  terms.sin_i = std::sin(inclination);
  const double cos2 = terms.cos_i * terms.cos_i;
  terms.three_cos2_minus_1 = 3.0 * cos2 - 1.0;
  terms.one_minus_cos2 = 1.0 - cos2;
  terms.seven_cos2_minus_1 = 7.0 * cos2 - 1.0;
  const double one_plus_cos =
      std::fabs(terms.cos_i + 1.0) > kRetrogradeGuard ? 1.0 + terms.cos_i : kRetrogradeGuard;
  terms.long_period_l = -0.25 * kJ3OverJ2 * terms.sin_i * (3.0 + 5.0 * terms.cos_i) / one_plus_cos;
  terms.long_period_ay = -0.5 * kJ3OverJ2 * terms.sin_i;
  return terms;
}

// The order matters: the recovered mean motion decides the drag model, c1_ feeds the node and
// higher drag terms, and the deep-space terms take the finished rates. The set needs a positive
// mean motion and an eccentricity from 0 to below 1, since both are divided by or put under a root
// here.
Sgp4::Sgp4(const ElementSet& set)
    : epoch_(set.epoch),
      inclination_(radians(set.inclination_deg)),
      node_(radians(set.ascending_node_deg)),
      eccentricity_(set.eccentricity),
      perigee_(radians(set.argument_of_perigee_deg)),
      mean_anomaly_(radians(set.mean_anomaly_deg)),
      bstar_(set.bstar_per_earth_radius) {
  // Revolutions per day become radians per minute: 15 a day gives about 0.0654.
  const double kozai_motion = set.mean_motion_rev_per_day * kTwoPi / kMinutesPerDay;
  const double e2 = eccentricity_ * eccentricity_;
  const double beta2 = 1.0 - e2;
  const double beta = std::sqrt(beta2);
  at_epoch_ = inclination_terms(inclination_);
  const double cos_i = at_epoch_.cos_i, sin_i = at_epoch_.sin_i;
  const double cos2 = cos_i * cos_i;
  const double three_cos2_minus_1 = at_epoch_.three_cos2_minus_1;
  const double one_minus_cos2 = at_epoch_.one_minus_cos2;

  // Brouwer's mean motion and semi-major axis from the Kozai mean motion of the set.
  const double a1 = std::pow(kKe / kozai_motion, kTwoThirds);
  // a1 is Kepler's third law applied to the unrecovered motion, about 1.089 Earth radii at 15
  // revolutions a day. The J2 correction is evaluated at a1, then again at the improved a0, and
  // the second value corrects the motion.
  const double d1 = 0.75 * kJ2 * three_cos2_minus_1 / (beta * beta2);
  const double delta1 = d1 / (a1 * a1);
  const double a0 =
      a1 * (1.0 - delta1 * delta1 - delta1 * (1.0 / 3.0 + 134.0 * delta1 * delta1 / 81.0));
  const double delta0 = d1 / (a0 * a0);
  mean_motion_ = kozai_motion / (1.0 + delta0);
  const double a = std::pow(kKe / mean_motion_, kTwoThirds);
  const double p = a * beta2;
  const double perigee_km = (a * (1.0 - eccentricity_) - 1.0) * kEarthRadiusKm;

  // The period comes from the recovered motion, not the set's own. The limit of 225 minutes is 6.4
  // revolutions a day, and a period of exactly that length counts as deep space.
  deep_space_ = kTwoPi / mean_motion_ >= kDeepSpacePeriodMin;
  simple_drag_ = deep_space_ || perigee_km < kSimpleDragPerigeeKm;

  double s_km = kDensitySKm;
  // A perigee of 130 km gives s = 52 km. The branches join without a jump: 156 km gives 78 and 98
  // km gives 20.
  if (perigee_km < kLowPerigeeKm)
    s_km = perigee_km < kVeryLowPerigeeKm ? kVeryLowSKm : perigee_km - kDensitySKm;
  const double s = s_km / kEarthRadiusKm + 1.0;
  const double q0_minus_s4 = std::pow((kDensityQ0Km - s_km) / kEarthRadiusKm, 4);
  const double xi = 1.0 / (a - s);
  eta_ = a * eccentricity_ * xi;
  const double eta2 = eta_ * eta_;
  const double e_eta = eccentricity_ * eta_;
  // The absolute value keeps the power of 3.5 below real when eta is above 1.
  const double psi2 = std::fabs(1.0 - eta2);
  const double coef = q0_minus_s4 * std::pow(xi, 4);
  const double coef1 = coef / std::pow(psi2, 3.5);
  const double c2 =
      coef1 * mean_motion_ *
      (a * (1.0 + 1.5 * eta2 + e_eta * (4.0 + eta2)) +
       0.375 * kJ2 * xi / psi2 * three_cos2_minus_1 * (8.0 + 3.0 * eta2 * (8.0 + eta2)));
  c1_ = bstar_ * c2;
  // Dividing by the eccentricity would blow this term up for a near-circular orbit, so it is zero
  // there; mean_anomaly_drag_ has the same guard because it divides by e_eta.
  const double c3 = eccentricity_ > kSmallEccentricity
                        ? -2.0 * coef * xi * kJ3OverJ2 * mean_motion_ * sin_i / eccentricity_
                        : 0.0;
  // Unlike c1_, this and c5_ do not contain bstar_ yet; the prediction multiplies it in.
  c4_ = 2.0 * mean_motion_ * coef1 * a * beta2 *
        (eta_ * (2.0 + 0.5 * eta2) + eccentricity_ * (0.5 + 2.0 * eta2) -
         kJ2 * xi / (a * psi2) *
             (-3.0 * three_cos2_minus_1 * (1.0 - 2.0 * e_eta + eta2 * (1.5 - 0.5 * e_eta)) +
              0.75 * one_minus_cos2 * (2.0 * eta2 - e_eta * (1.0 + eta2)) *
                  std::cos(2.0 * perigee_)));
  c5_ = 2.0 * coef1 * a * beta2 * (1.0 + 2.75 * (eta2 + e_eta) + e_eta * eta2);

  // The secular rates: J2 to first and second order, J4 to first.
  const double cos4 = cos2 * cos2;
  // p is in Earth radii, so the J2 and J4 factors need no further scaling, and the rates come out
  // in radians per minute like mean_motion_.
  const double inv_p2 = 1.0 / (p * p);
  const double k1 = 1.5 * kJ2 * inv_p2 * mean_motion_;
  const double k2 = 0.5 * k1 * kJ2 * inv_p2;
  const double k4 = -0.46875 * kJ4 * inv_p2 * inv_p2 * mean_motion_;
  mean_anomaly_rate_ = mean_motion_ + 0.5 * k1 * beta * three_cos2_minus_1 +
                       0.0625 * k2 * beta * (13.0 - 78.0 * cos2 + 137.0 * cos4);
  perigee_rate_ = -0.5 * k1 * (1.0 - 5.0 * cos2) +
                  0.0625 * k2 * (7.0 - 114.0 * cos2 + 395.0 * cos4) +
                  k4 * (3.0 - 36.0 * cos2 + 49.0 * cos4);
  const double node_rate_j2 = -k1 * cos_i;
  node_rate_ =
      node_rate_j2 + (0.5 * k2 * (4.0 - 19.0 * cos2) + 2.0 * k4 * (3.0 - 7.0 * cos2)) * cos_i;

  perigee_drag_ = bstar_ * c3 * std::cos(perigee_);
  mean_anomaly_drag_ =
      eccentricity_ > kSmallEccentricity ? -kTwoThirds * coef * bstar_ / e_eta : 0.0;
  node_drag_ = 3.5 * beta2 * node_rate_j2 * c1_;
  // t2_ to t5_ are the coefficients of the powers of time in the mean longitude's drag gain. Only
  // this one is needed with simple drag; the others then stay zero and are not read.
  t2_ = 1.5 * c1_;
  // Kept so that the matching drag corrections are differences from their epoch values and vanish
  // at t = 0.
  cube_at_epoch_ = std::pow(1.0 + eta_ * std::cos(mean_anomaly_), 3);
  sin_mean_anomaly_at_epoch_ = std::sin(mean_anomaly_);

  if (!simple_drag_) {
    const double c1_2 = c1_ * c1_;
    d2_ = 4.0 * a * xi * c1_2;
    const double d_common = d2_ * xi * c1_ / 3.0;
    d3_ = (17.0 * a + s) * d_common;
    d4_ = 0.5 * d_common * a * xi * (221.0 * a + 31.0 * s) * c1_;
    t3_ = d2_ + 2.0 * c1_2;
    t4_ = 0.25 * (3.0 * d3_ + c1_ * (12.0 * d2_ + 10.0 * c1_2));
    t5_ = 0.2 * (3.0 * d4_ + 12.0 * c1_ * d3_ + 6.0 * d2_ * d2_ + 15.0 * c1_2 * (2.0 * d2_ + c1_2));
  }

  if (deep_space_) {
    Sgp4DeepSpaceEpoch deep;
    // Through a Julian date, as the standard carries the epoch: its rounding (a few 1e-10
    // day) is in the published verification output, and the largest orbits feel it at the mm.
    deep.days_since_1950 = julian_date(epoch_) - kJulianDateOf1950;
    deep.elements = {.eccentricity = eccentricity_,
                     .inclination = inclination_,
                     .node = node_,
                     .perigee = perigee_,
                     .mean_anomaly = mean_anomaly_,
                     .mean_motion = mean_motion_};
    deep.semi_major_axis = a;
    deep.mean_anomaly_rate = mean_anomaly_rate_;
    deep.perigee_rate = perigee_rate_;
    deep.node_rate = node_rate_;
    // From here on the optional is filled exactly when deep_space_ is true, and predictions test
    // the optional.
    deep_terms_.emplace(deep);
  }
}

// Half a day after the epoch is 720 minutes; a moment before it gives a negative time, which the
// model accepts.
Sgp4Position Sgp4::at(UtcMoment moment) const {
  return at_minutes_since_epoch((moment.serial_days - epoch_.serial_days) * kMinutesPerDay);
}

// Time is in minutes from the epoch. The steps run from slow to fast effects: secular,
// long-period, Kepler's equation, short-period. Each early return leaves the state at zeros with
// its fault set.
Sgp4Position Sgp4::at_minutes_since_epoch(double t) const {
  Sgp4Position result;
  // The secular effects of gravity and drag.
  const double mean_anomaly_gravity = mean_anomaly_ + mean_anomaly_rate_ * t;
  const double perigee_gravity = perigee_ + perigee_rate_ * t;
  const double t2 = t * t;
  Sgp4Elements mean{.eccentricity = eccentricity_,
                    .inclination = inclination_,
                    .node = node_ + node_rate_ * t + node_drag_ * t2,
                    .perigee = perigee_gravity,
                    .mean_anomaly = mean_anomaly_gravity,
                    .mean_motion = mean_motion_};
  // These three collect the drag: a factor that is squared onto the semi-major axis, a loss of
  // eccentricity and a gain in mean longitude. At t = 0 they are 1, 0 and 0.
  double a_factor = 1.0 - c1_ * t;
  double e_loss = bstar_ * c4_ * t;
  double l_gain = t2_ * t2;
  if (!simple_drag_) {
    const double delta_perigee = perigee_drag_ * t;
    const double delta_mean_anomaly =
        mean_anomaly_drag_ *
        (std::pow(1.0 + eta_ * std::cos(mean_anomaly_gravity), 3) - cube_at_epoch_);
    // The same amounts are added to the anomaly and taken from the perigee, so their sum, and with
    // it the mean longitude, is unchanged.
    mean.mean_anomaly = mean_anomaly_gravity + delta_perigee + delta_mean_anomaly;
    mean.perigee = perigee_gravity - delta_perigee - delta_mean_anomaly;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    a_factor -= d2_ * t2 + d3_ * t3 + d4_ * t4;
    // Uses the anomaly already corrected above, so it must stay after that assignment.
    e_loss += bstar_ * c5_ * (std::sin(mean.mean_anomaly) - sin_mean_anomaly_at_epoch_);
    l_gain += t3_ * t3 + t4 * (t4_ + t * t5_);
  }
  if (deep_terms_) deep_terms_->add_secular(t, mean);
  // Tested after the deep-space terms have acted on the elements and before the fractional power,
  // which would give NaN for a negative motion.
  if (mean.mean_motion <= 0.0) {
    result.fault = Sgp4Fault::mean_motion_not_positive;
    return result;
  }
  // A drag factor of 0.99 shrinks the axis to 0.9801 of its value. The motion n is then rebuilt
  // from the shrunken axis so that the two agree.
  const double a = std::pow(kKe / mean.mean_motion, kTwoThirds) * a_factor * a_factor;
  const double n = kKe / std::pow(a, 1.5);
  double e = mean.eccentricity - e_loss;
  if (e >= 1.0 || e < kLeastEccentricity) {
    result.fault = Sgp4Fault::eccentricity_out_of_range;
    return result;
  }
  if (e < kSmallestEccentricity) e = kSmallestEccentricity;
  const double mean_longitude =
      std::fmod(mean.mean_anomaly + mean_motion_ * l_gain + mean.perigee + mean.node, kTwoPi);
  Sgp4Elements el = mean;
  el.eccentricity = e;
  el.node = std::fmod(mean.node, kTwoPi);
  el.perigee = std::fmod(mean.perigee, kTwoPi);
  // Taken back out of the reduced longitude, so that the drag gain lands in the anomaly. fmod
  // keeps the sign of its argument (-7 becomes about -0.717), so these angles may be negative,
  // which the sines and cosines do not mind.
  el.mean_anomaly = std::fmod(mean_longitude - el.perigee - el.node, kTwoPi);
  el.mean_motion = n;

  InclinationTerms in = at_epoch_;
  if (deep_terms_) {
    // The periodic terms work on the copy that already holds drag and secular changes. They can
    // move the inclination, so its derived terms are computed again rather than taken from the
    // epoch.
    deep_terms_->add_periodic(t, el);
    if (el.eccentricity < 0.0 || el.eccentricity > 1.0) {
      result.fault = Sgp4Fault::perturbed_eccentricity_out_of_range;
      return result;
    }
    in = inclination_terms(el.inclination);
  }
  // Read again because the periodic terms may have changed it.
  e = el.eccentricity;
  const double node = el.node, perigee = el.perigee, inclination = el.inclination;

  // The long-period terms of J3, in the equinoctial elements of the orbit.
  const double ax = e * std::cos(perigee);
  const double inv_p = 1.0 / (a * (1.0 - e * e));
  const double ay = e * std::sin(perigee) + inv_p * in.long_period_ay;
  const double l = el.mean_anomaly + perigee + node + inv_p * in.long_period_l * ax;

  // Kepler's equation for E + perigee, by Newton steps of at most 0.95 radian.
  const double u = std::fmod(l - node, kTwoPi);
  double ew = u;
  double sin_ew = 0.0, cos_ew = 0.0;
  // Any value above the tolerance would do; it only lets the loop start.
  double step = 1.0;
  for (int i = 0; i < kKeplerIterations && std::fabs(step) >= kKeplerTolerance; ++i) {
    sin_ew = std::sin(ew);
    cos_ew = std::cos(ew);
    // The numerator is what is left of Kepler's equation at the current guess, the denominator its
    // slope. The clamp stops a high eccentricity, where the slope is small, from throwing the
    // guess far off.
    step = (u - ay * cos_ew + ax * sin_ew - ew) / (1.0 - cos_ew * ax - sin_ew * ay);
    step = std::clamp(step, -kKeplerLargestStep, kKeplerLargestStep);
    ew += step;
  }

  // The short-period terms of J2.
  const double e_cos_e = ax * cos_ew + ay * sin_ew;
  // The sine and cosine belong to the guess before the last step, which differs from the final one
  // by less than the tolerance once the loop has converged.
  const double e_sin_e = ax * sin_ew - ay * cos_ew;
  const double el2 = ax * ax + ay * ay;
  const double pl = a * (1.0 - el2);
  // Must come before the roots of pl and 1 - el2, which turn NaN once the squared eccentricity el2
  // exceeds 1.
  if (pl < 0.0) {
    result.fault = Sgp4Fault::semi_latus_rectum_negative;
    return result;
  }
  const double r = a * (1.0 - e_cos_e);
  const double r_dot = std::sqrt(a) * e_sin_e / r;
  const double r_f_dot = std::sqrt(pl) / r;
  const double beta_l = std::sqrt(1.0 - el2);
  const double e_term = e_sin_e / (1.0 + beta_l);
  const double sin_u = a / r * (sin_ew - ay - ax * e_term);
  const double cos_u = a / r * (cos_ew - ax + ay * e_term);
  // atan2 finds the right quadrant from both components; the double-angle values below come from
  // the same pair without more trigonometric calls.
  const double argument = std::atan2(sin_u, cos_u);
  const double sin_2u = 2.0 * cos_u * sin_u;
  const double cos_2u = 1.0 - 2.0 * sin_u * sin_u;
  const double j2_p = 0.5 * kJ2 * (1.0 / pl);
  const double j2_p2 = j2_p / pl;

  const double r_k = r * (1.0 - 1.5 * j2_p2 * beta_l * in.three_cos2_minus_1) +
                     0.5 * j2_p * in.one_minus_cos2 * cos_2u;
  const double u_k = argument - 0.25 * j2_p2 * in.seven_cos2_minus_1 * sin_2u;
  const double node_k = node + 1.5 * j2_p2 * in.cos_i * sin_2u;
  const double i_k = inclination + 1.5 * j2_p2 * in.cos_i * in.sin_i * cos_2u;
  // Dividing n by ke brings the correction into the units of r_dot, before the common conversion
  // to km/s.
  const double r_dot_k = r_dot - n * j2_p * in.one_minus_cos2 * sin_2u / kKe;
  const double r_f_dot_k =
      r_f_dot + n * j2_p * (in.one_minus_cos2 * cos_2u + 1.5 * in.three_cos2_minus_1) / kKe;

  // The unit vectors toward the object and along its motion.
  const double sin_uk = std::sin(u_k), cos_uk = std::cos(u_k);
  const double sin_node = std::sin(node_k), cos_node = std::cos(node_k);
  const double sin_ik = std::sin(i_k), cos_ik = std::cos(i_k);
  // The two vectors are perpendicular, the second being the first's derivative by u_k. With node,
  // inclination and u_k all zero they are (1, 0, 0) and (0, 1, 0).
  const double mx = -sin_node * cos_ik, my = cos_node * cos_ik;
  const double ux = mx * sin_uk + cos_node * cos_uk;
  const double uy = my * sin_uk + sin_node * cos_uk;
  const double uz = sin_ik * sin_uk;
  const double vx = mx * cos_uk - cos_node * sin_uk;
  const double vy = my * cos_uk - sin_node * sin_uk;
  const double vz = sin_ik * cos_uk;

  result.state = {r_k * ux * kEarthRadiusKm,
                  r_k * uy * kEarthRadiusKm,
                  r_k * uz * kEarthRadiusKm,
                  (r_dot_k * ux + r_f_dot_k * vx) * kVelocityKmS,
                  (r_dot_k * uy + r_f_dot_k * vy) * kVelocityKmS,
                  (r_dot_k * uz + r_f_dot_k * vz) * kVelocityKmS};
  // An orbit that reaches inside the Earth can also take the drag terms out of range.
  const bool finite = std::isfinite(r_k) && std::isfinite(r_dot_k) && std::isfinite(r_f_dot_k);
  // The radius is in Earth radii, so 1 is the equatorial radius of a sphere, not the ellipsoid's
  // surface. NaN fails the comparison, hence the separate finite test. The state is already filled
  // in, so callers must look at the fault before using it.
  if (r_k < 1.0 || !finite) result.fault = Sgp4Fault::decayed;
  return result;
}

}  // namespace sky
