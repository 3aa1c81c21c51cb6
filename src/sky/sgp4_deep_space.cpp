/*
 * Works out how the Sun, the Moon and the Earth's resonant gravity terms change a high orbit, and
 * applies that to a set of elements at a chosen time. The constructor turns the epoch's elements
 * into stored coefficients: each body's plane goes through the coupling, which feeds both the
 * long-period coefficients and the secular rates, and the resonance setup then uses those rates.
 * The secular step adds the rates and, for a resonant orbit, integrates the mean motion and a
 * resonant angle from the epoch. The periodic step evaluates the long-period terms at the time
 * asked. Both steps are const and change the caller's elements in place, so calls do not affect
 * one another.
 */
#include "sky/sgp4_deep_space.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace sky {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

// The Sun's and the Moon's mean motions (radians per minute), the eccentricities of their
// apparent orbits and the coefficients of their pull.
constexpr double kSunMotion = 1.19459e-5;
constexpr double kSunEccentricity = 0.01675;
constexpr double kSunC1 = 2.9864797e-6;
constexpr double kMoonMotion = 1.5835218e-4;
constexpr double kMoonEccentricity = 0.05490;
constexpr double kMoonC1 = 4.7968065e-7;
// The ecliptic's obliquity and the Sun's argument of perigee, as sines and cosines.
constexpr double kSinObliquity = 0.39785416;
constexpr double kCosObliquity = 0.91744867;
constexpr double kSinSunPerigee = -0.98088458;
constexpr double kCosSunPerigee = 0.1945905;
// From 1950 January 0.0 to 1900 January 0.5, where the Sun's and the Moon's angles count from.
constexpr double kDaysFrom1900 = 18261.5;
// From 1950 January 0.0 to J2000.0.
constexpr double kDaysTo2000 = 18263.5;
constexpr double kDaysPerJulianCentury = 36525.0;
constexpr double kSecondsPerDegreeOfTurn = 240.0;  // 86400 seconds make 360 degrees

// Within 3 degrees of the equator the node's terms (divided by sin i) are dropped.
constexpr double kNearEquatorial = 5.2359877e-2;
// Below this inclination the long-period terms go through Lyddane's variables.
constexpr double kLyddaneInclination = 0.2;

// The Earth's turning, radians per minute, and the resonances' windows of mean motion.
constexpr double kEarthTurn = 4.37526908801129966e-3;
// As periods, these bounds are 1800 and 1200 minutes (2 pi / 0.0034906585 and 2 pi /
// 0.0052359877).
constexpr double kOneDayLowest = 0.0034906585;
constexpr double kOneDayHighest = 0.0052359877;
// About 761 down to 680 minutes. This window does not overlap the one-day window, so an orbit has
// one kind of resonance at most.
constexpr double kHalfDayLowest = 8.26e-3;
constexpr double kHalfDayHighest = 9.24e-3;
constexpr double kHalfDayLeastEccentricity = 0.5;
// The one-day resonance: the harmonics' coefficients and phases.
constexpr double kQ22 = 1.7891679e-6;
constexpr double kQ31 = 2.1460748e-6;
constexpr double kQ33 = 2.2123015e-7;
constexpr double kFasx2 = 0.13130908;
constexpr double kFasx4 = 2.8843198;
constexpr double kFasx6 = 0.37448087;
// The half-day resonance.
constexpr double kRoot22 = 1.7891679e-6;
constexpr double kRoot32 = 3.7393792e-7;
constexpr double kRoot44 = 7.3636953e-9;
constexpr double kRoot52 = 1.1428639e-7;
constexpr double kRoot54 = 2.1765803e-9;
constexpr double kG22 = 5.7686396;
constexpr double kG32 = 0.95240898;
constexpr double kG44 = 1.8014998;
constexpr double kG52 = 1.0508330;
constexpr double kG54 = 4.4108898;
// The integrator's step, minutes, and half its square.
constexpr double kStep = 720.0;
constexpr double kHalfStepSquared = 259200.0;

// The plane and the perigee of the Sun's or the Moon's apparent orbit, seen from the orbit's
// node: cosines and sines of its argument of perigee (g), inclination (i) and node (h).
struct BodyPlane {
  // h is the orbit's node less the body's own node on the equator. The Sun's node is the zero of
  // right ascension, so its h is simply the orbit's node.
  double cos_g, sin_g, cos_i, sin_i, cos_h, sin_h;
};

// The orbit at the epoch, as the coupling takes it.
struct OrbitAtEpoch {
  // beta2 is 1 - e2 and beta its root. The coupling divides by beta, so the eccentricity must stay
  // below 1.
  double e, e2, beta2, beta, cos_i, sin_i, cos_perigee, sin_perigee, inverse_motion;
};

// How one body's pull couples to the orbit: the report's s1 to s7 and z1 to z33.
struct Coupling {
  double s1, s2, s3, s4, s5, s6, s7;
  double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

// Turns the body's axes into the orbit's in two stages: a1 to a10 bring in the two planes, and x1
// to x8 then turn by the orbit's argument of perigee. The z values are quadratic in these and
// carry the geometry; the s values carry the strength, c1 over the mean motion, and its dependence
// on eccentricity.
Coupling coupling(const BodyPlane& b, const OrbitAtEpoch& o, double c1) {
  const double a1 = b.cos_g * b.cos_h + b.sin_g * b.cos_i * b.sin_h;
  const double a3 = -b.sin_g * b.cos_h + b.cos_g * b.cos_i * b.sin_h;
  const double a7 = -b.cos_g * b.sin_h + b.sin_g * b.cos_i * b.cos_h;
  const double a8 = b.sin_g * b.sin_i;
  const double a9 = b.sin_g * b.sin_h + b.cos_g * b.cos_i * b.cos_h;
  const double a10 = b.cos_g * b.sin_i;
  const double a2 = o.cos_i * a7 + o.sin_i * a8;
  const double a4 = o.cos_i * a9 + o.sin_i * a10;
  const double a5 = -o.sin_i * a7 + o.cos_i * a8;
  const double a6 = -o.sin_i * a9 + o.cos_i * a10;

  const double x1 = a1 * o.cos_perigee + a2 * o.sin_perigee;
  const double x2 = a3 * o.cos_perigee + a4 * o.sin_perigee;
  const double x3 = -a1 * o.sin_perigee + a2 * o.cos_perigee;
  const double x4 = -a3 * o.sin_perigee + a4 * o.cos_perigee;
  const double x5 = a5 * o.sin_perigee;
  const double x6 = a6 * o.sin_perigee;
  const double x7 = a5 * o.cos_perigee;
  const double x8 = a6 * o.cos_perigee;

  Coupling c{};
  const double e2 = o.e2;
  c.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
  c.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
  c.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
  c.z1 = 3.0 * (a1 * a1 + a2 * a2) + c.z31 * e2;
  c.z2 = 6.0 * (a1 * a3 + a2 * a4) + c.z32 * e2;
  c.z3 = 3.0 * (a3 * a3 + a4 * a4) + c.z33 * e2;
  c.z11 = -6.0 * a1 * a5 + e2 * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
  c.z12 =
      -6.0 * (a1 * a6 + a3 * a5) + e2 * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
  c.z13 = -6.0 * a3 * a6 + e2 * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
  c.z21 = 6.0 * a2 * a5 + e2 * (24.0 * x1 * x5 - 6.0 * x3 * x7);
  c.z22 = 6.0 * (a4 * a5 + a2 * a6) + e2 * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
  c.z23 = 6.0 * a4 * a6 + e2 * (24.0 * x2 * x6 - 6.0 * x4 * x8);
  // The second stage of z1 to z3: it doubles the values set above and adds beta2 times z31 to z33,
  // so it has to follow both. The z31 to z33 parts end up weighted by 2 e2 + beta2, which is 1 +
  // e2.
  c.z1 = c.z1 + c.z1 + o.beta2 * c.z31;
  c.z2 = c.z2 + c.z2 + o.beta2 * c.z32;
  c.z3 = c.z3 + c.z3 + o.beta2 * c.z33;
  // s3 comes first because s2 and s4 are built on it, and s1 on s4. For a circular orbit s1 is 0,
  // and with it the body's secular and long-period effect on the eccentricity.
  c.s3 = c1 * o.inverse_motion;
  c.s2 = -0.5 * c.s3 / o.beta;
  c.s4 = c.s3 * o.beta;
  c.s1 = -15.0 * o.e * c.s4;
  c.s5 = x1 * x3 + x2 * x4;
  c.s6 = x2 * x3 + x1 * x4;
  c.s7 = x2 * x4 - x1 * x3;
  return c;
}

// One body's steady drift per minute. gh is the perigee's rate plus cos i times the node's, so the
// constructor must take the node's share off to get the perigee alone.
struct SecularRates {
  double e, i, l, gh, h;  // h not yet divided by sin i
};

// The motion is the body's own mean motion in radians per minute, which makes the results rates
// per minute. h is left multiplied by sin i so that the caller can decide what to do near the
// equator before dividing.
SecularRates secular_rates(const Coupling& c, double e2, double motion) {
  return {c.s1 * motion * c.s5, c.s2 * motion * (c.z11 + c.z13),
          -motion * c.s3 * (c.z1 + c.z3 - 14.0 - 6.0 * e2), c.s4 * motion * (c.z31 + c.z33 - 6.0),
          -motion * c.s2 * (c.z21 + c.z23)};
}

// One body's long-period shifts at one moment. As with the secular rates, h is still multiplied by
// sin i, and gh joins the perigee with cos i times the node.
struct LongPeriod {
  double e, i, l, gh, h;
};

// The sign of the angle is kept: -7 gives about -0.717, not 5.566. That is enough for angles that
// go on into sines and cosines.
double wrapped(double angle) {
  return std::fmod(angle, kTwoPi);
}

// The Greenwich mean sidereal time at a moment (IAU 1982), in radians 0 to 2 pi.
double greenwich_sidereal(double days_since_1950) {
  // Julian centuries from J2000.0, negative before it.
  const double t = (days_since_1950 - kDaysTo2000) / kDaysPerJulianCentury;
  const double seconds = -6.2e-6 * t * t * t + 0.093104 * t * t +
                         (876600.0 * 3600.0 + 8640184.812866) * t + 67310.54841;
  // 240 seconds of sidereal time make one degree. At t = 0 the 67310.54841 seconds give about
  // 280.46 degrees, or 4.895 radians. fmod keeps the sign, so the negative sums of earlier dates
  // need the turn added below.
  double angle = std::fmod(seconds * (kPi / 180.0) / kSecondsPerDegreeOfTurn, kTwoPi);
  if (angle < 0.0) angle += kTwoPi;
  return angle;
}

}  // namespace

// The order matters: the coupling needs the orbit's values, the rates need the coupling, and the
// resonant angle's rate needs the finished secular rates. The mean motion must not be 0, because
// its inverse scales the coupling.
Sgp4DeepSpace::Sgp4DeepSpace(const Sgp4DeepSpaceEpoch& epoch) {
  const Sgp4Elements& m = epoch.elements;
  OrbitAtEpoch orbit{};
  orbit.e = m.eccentricity;
  orbit.e2 = orbit.e * orbit.e;
  orbit.beta2 = 1.0 - orbit.e2;
  orbit.beta = std::sqrt(orbit.beta2);
  orbit.cos_i = std::cos(m.inclination);
  orbit.sin_i = std::sin(m.inclination);
  orbit.cos_perigee = std::cos(m.perigee);
  orbit.sin_perigee = std::sin(m.perigee);
  orbit.inverse_motion = 1.0 / m.mean_motion;
  const double cos_node = std::cos(m.node), sin_node = std::sin(m.node);

  // The Moon's orbit: its node slides back along the ecliptic in 18.6 years.
  const double day = epoch.days_since_1950 + kDaysFrom1900;
  // The day count and the rates here are per day, while the mean motions kept for later use are
  // per minute.
  const double moon_node = wrapped(4.5236020 - 9.2422029e-4 * day);
  const double sin_moon_node = std::sin(moon_node), cos_moon_node = std::cos(moon_node);
  // The cosine of the Moon's inclination to the equator. It stays between 0.878 and 0.949, about
  // 28.6 to 18.3 degrees, so sin_il never falls below 0.31 and can be divided by.
  const double cos_il = 0.91375164 - 0.03568096 * cos_moon_node;
  const double sin_il = std::sqrt(1.0 - cos_il * cos_il);
  const double sin_hl = 0.089683511 * sin_moon_node / sin_il;
  // sin_hl is at most 0.0897 / 0.314, about 0.29, so the root is real. The positive root is right
  // because the Moon's node on the equator stays close to the equinox.
  const double cos_hl = std::sqrt(1.0 - sin_hl * sin_hl);
  const double moon_perigee_longitude = 5.8351514 + 0.0019443680 * day;
  const double zx = std::atan2(kSinObliquity * sin_moon_node / sin_il,
                               cos_hl * cos_moon_node + kCosObliquity * sin_hl * sin_moon_node);
  // The perigee's longitude is counted through the node on the ecliptic. Adding zx and taking off
  // that node gives the argument of perigee from the node on the equator, which the coupling
  // expects.
  const double moon_g = moon_perigee_longitude + zx - moon_node;

  const BodyPlane sun_plane{kCosSunPerigee, kSinSunPerigee, kCosObliquity,
                            kSinObliquity,  cos_node,       sin_node};
  // The last two values are the cosine and sine of the orbit's node less the Moon's, written out
  // by the difference formulas.
  const BodyPlane moon_plane{std::cos(moon_g),
                             std::sin(moon_g),
                             cos_il,
                             sin_il,
                             cos_hl * cos_node + sin_hl * sin_node,
                             sin_node * cos_hl - cos_node * sin_hl};
  const Coupling s = coupling(sun_plane, orbit, kSunC1);
  const Coupling l = coupling(moon_plane, orbit, kMoonC1);

  // Turns a coupling into the coefficients add_periodic multiplies: the ending 2 goes with f2, 3
  // with f3 and 4 with the sine of the body's true anomaly. The terms ending in 4 scale with the
  // body's eccentricity and would vanish for a circular path. The field e2 here is such a
  // coefficient, not the eccentricity squared.
  const auto body = [&orbit](const Coupling& c, double mean_anomaly, double motion,
                             double eccentricity) {
    Body b;
    b.mean_anomaly_at_epoch = mean_anomaly;
    b.mean_motion = motion;
    b.eccentricity = eccentricity;
    b.e2 = 2.0 * c.s1 * c.s6;
    b.e3 = 2.0 * c.s1 * c.s7;
    b.i2 = 2.0 * c.s2 * c.z12;
    b.i3 = 2.0 * c.s2 * (c.z13 - c.z11);
    b.l2 = -2.0 * c.s3 * c.z2;
    b.l3 = -2.0 * c.s3 * (c.z3 - c.z1);
    b.l4 = -2.0 * c.s3 * (-21.0 - 9.0 * orbit.e2) * eccentricity;
    b.gh2 = 2.0 * c.s4 * c.z32;
    b.gh3 = 2.0 * c.s4 * (c.z33 - c.z31);
    b.gh4 = -18.0 * c.s4 * eccentricity;
    b.h2 = -2.0 * c.s2 * c.z22;
    b.h3 = -2.0 * c.s2 * (c.z23 - c.z21);
    return b;
  };
  // Their mean anomalies at the epoch: the Moon's is its mean longitude less its perigee's.
  sun_ = body(s, wrapped(6.2565837 + 0.017201977 * day), kSunMotion, kSunEccentricity);
  moon_ = body(l, wrapped(4.7199672 + 0.22997150 * day - moon_perigee_longitude), kMoonMotion,
               kMoonEccentricity);

  // The secular rates. The node's terms divide by sin i: near the equator they are dropped.
  const SecularRates sun = secular_rates(s, orbit.e2, kSunMotion);
  const SecularRates moon = secular_rates(l, orbit.e2, kMoonMotion);
  // An inclination of 178 degrees counts as near the equator just as 2 degrees does, since sin i
  // is small at both ends.
  const bool equatorial = m.inclination < kNearEquatorial || m.inclination > kPi - kNearEquatorial;
  double sun_h = equatorial ? 0.0 : sun.h;
  const double moon_h = equatorial ? 0.0 : moon.h;
  // For an inclination of exactly 0, sun_h is already 0, and dividing would give 0 / 0, a NaN that
  // would spread to the node and the perigee. From here on sun_h is the node's true rate, while
  // moon_h still waits for its division below.
  if (orbit.sin_i != 0.0) sun_h = sun_h / orbit.sin_i;
  eccentricity_rate_ = sun.e + moon.e;
  inclination_rate_ = sun.i + moon.i;
  mean_anomaly_rate_ = sun.l + moon.l;
  // Takes cos i times the node's rate out of gh, for the Sun at once and for the Moon under the
  // next test of sin i.
  perigee_rate_ = sun.gh - orbit.cos_i * sun_h + moon.gh;
  node_rate_ = sun_h;
  if (orbit.sin_i != 0.0) {
    perigee_rate_ = perigee_rate_ - orbit.cos_i / orbit.sin_i * moon_h;
    node_rate_ = node_rate_ + moon_h / orbit.sin_i;
  }

  // The resonances.
  mean_motion_ = m.mean_motion;
  perigee_at_epoch_ = m.perigee;
  perigee_j2_rate_ = epoch.perigee_rate;
  const double n = m.mean_motion;
  // A mean motion of 0.004375 (1436 minutes) is one_day at any eccentricity. One of 0.00875 (718
  // minutes) is half_day at an eccentricity of 0.7 but stays none at 0.1.
  if (n < kOneDayHighest && n > kOneDayLowest) resonance_ = Resonance::one_day;
  if (n >= kHalfDayLowest && n <= kHalfDayHighest && orbit.e >= kHalfDayLeastEccentricity)
    resonance_ = Resonance::half_day;
  // The resonance fields keep their zeros here; add_secular returns on the same test before it
  // would read them.
  if (resonance_ == Resonance::none) return;
  sidereal_at_epoch_ = greenwich_sidereal(epoch.days_since_1950);
  const double theta = sidereal_at_epoch_;
  // The inverse of the semi-major axis in Earth radii. A harmonic of degree k weakens as this
  // value to the power k.
  const double aonv = 1.0 / epoch.semi_major_axis;
  const double cos_i = orbit.cos_i, sin_i = orbit.sin_i, cos2 = cos_i * cos_i;
  const double e = orbit.e, e2 = orbit.e2;

  if (resonance_ == Resonance::half_day) {
    // The eccentricity functions, fitted over e from 0.5 on.
    const double e3 = e * e2;
    const double g201 = -0.306 - (e - 0.64) * 0.440;
    double g211 = 0, g310 = 0, g322 = 0, g410 = 0, g422 = 0, g520 = 0;
    // The fits change at different eccentricities: 0.65 for this group, 0.715 within it for g520,
    // and 0.7 for the next group. At 0.68, g211 to g422 take the second set, g520 its quadratic,
    // and g533 to g532 the first set of their own. A change to one limit must not be carried over
    // to the others.
    if (e <= 0.65) {
      g211 = 3.616 - 13.2470 * e + 16.2900 * e2;
      g310 = -19.302 + 117.3900 * e - 228.4190 * e2 + 156.5910 * e3;
      g322 = -18.9068 + 109.7927 * e - 214.6334 * e2 + 146.5816 * e3;
      g410 = -41.122 + 242.6940 * e - 471.0940 * e2 + 313.9530 * e3;
      g422 = -146.407 + 841.8800 * e - 1629.014 * e2 + 1083.4350 * e3;
      g520 = -532.114 + 3017.977 * e - 5740.032 * e2 + 3708.2760 * e3;
    } else {
      g211 = -72.099 + 331.819 * e - 508.738 * e2 + 266.724 * e3;
      g310 = -346.844 + 1582.851 * e - 2415.925 * e2 + 1246.113 * e3;
      g322 = -342.585 + 1554.908 * e - 2366.899 * e2 + 1215.972 * e3;
      g410 = -1052.797 + 4758.686 * e - 7193.992 * e2 + 3651.957 * e3;
      g422 = -3581.690 + 16178.110 * e - 24462.770 * e2 + 12422.520 * e3;
      g520 = e > 0.715 ? -5149.66 + 29936.92 * e - 54087.36 * e2 + 31324.56 * e3
                       : 1464.74 - 4664.75 * e + 3763.64 * e2;
    }
    double g533 = 0, g521 = 0, g532 = 0;
    if (e < 0.7) {
      g533 = -919.22770 + 4988.6100 * e - 9064.7700 * e2 + 5542.21 * e3;
      g521 = -822.71072 + 4568.6173 * e - 8491.4146 * e2 + 5337.524 * e3;
      g532 = -853.66600 + 4690.2500 * e - 8624.7700 * e2 + 5341.4 * e3;
    } else {
      g533 = -37995.780 + 161616.52 * e - 229838.20 * e2 + 109377.94 * e3;
      g521 = -51752.104 + 218913.95 * e - 309468.16 * e2 + 146349.42 * e3;
      g532 = -40023.880 + 170470.89 * e - 242699.48 * e2 + 115605.82 * e3;
    }
    // The inclination functions.
    const double sin2 = sin_i * sin_i;
    // For an inclination of exactly 0 this is 3 and the other inclination functions are 0, as they
    // hold a factor of sin i. The d2201_ term is then the one left acting.
    const double f220 = 0.75 * (1.0 + 2.0 * cos_i + cos2);
    const double f221 = 1.5 * sin2;
    const double f321 = 1.875 * sin_i * (1.0 - 2.0 * cos_i - 3.0 * cos2);
    const double f322 = -1.875 * sin_i * (1.0 + 2.0 * cos_i - 3.0 * cos2);
    const double f441 = 35.0 * sin2 * f220;
    const double f442 = 39.3750 * sin2 * sin2;
    const double f522 =
        9.84375 * sin_i *
        (sin2 * (1.0 - 2.0 * cos_i - 5.0 * cos2) + 0.33333333 * (-2.0 + 4.0 * cos_i + 6.0 * cos2));
    const double f523 = sin_i * (4.92187512 * sin2 * (-2.0 - 4.0 * cos_i + 10.0 * cos2) +
                                 6.56250012 * (1.0 + 2.0 * cos_i - 3.0 * cos2));
    const double f542 =
        29.53125 * sin_i * (2.0 - 8.0 * cos_i + cos2 * (-12.0 + 8.0 * cos_i + 10.0 * cos2));
    const double f543 =
        29.53125 * sin_i * (-2.0 - 8.0 * cos_i + cos2 * (12.0 + 8.0 * cos_i - 10.0 * cos2));
    // Starts at the inverse axis squared for degree 2 and gains one more power before each higher
    // degree, so the blocks below must stay in this order.
    double factor = 3.0 * (n * n) * (aonv * aonv);
    double temp = factor * kRoot22;
    d2201_ = temp * f220 * g201;
    d2211_ = temp * f221 * g211;
    factor = factor * aonv;
    temp = factor * kRoot32;
    d3210_ = temp * f321 * g310;
    d3222_ = temp * f322 * g322;
    factor = factor * aonv;
    // The factor 2 belongs to the terms whose angle holds twice lambda, here and for root54 below;
    // it comes from differentiating by lambda.
    temp = 2.0 * factor * kRoot44;
    d4410_ = temp * f441 * g410;
    d4422_ = temp * f442 * g422;
    factor = factor * aonv;
    temp = factor * kRoot52;
    d5220_ = temp * f522 * g520;
    d5232_ = temp * f523 * g532;
    temp = 2.0 * factor * kRoot54;
    d5421_ = temp * f542 * g521;
    d5433_ = temp * f543 * g533;
    // The mean anomaly plus twice the node less twice the sidereal angle, which add_secular undoes
    // at the end. The perigee is not part of it: resonance_rates adds that to the angles itself.
    lambda_at_epoch_ = std::fmod(m.mean_anomaly + m.node + m.node - theta - theta, kTwoPi);
    // The near-Earth mean anomaly rate already holds the mean motion, so n is taken off here and
    // resonance_rates adds the current, changing value instead. Near resonance the sum is close to
    // 0, which makes lambda a slow angle.
    lambda_rate_ = epoch.mean_anomaly_rate + mean_anomaly_rate_ +
                   2.0 * (epoch.node_rate + node_rate_ - kEarthTurn) - n;
  } else {
    // These eccentricity functions are series about a circular orbit, separate from the half-day
    // fits even where a name is shared. At e = 0 all three are 1, and at zero inclination f220 is
    // 3, f311 is -1.5 and f330 is 15.
    const double g200 = 1.0 + e2 * (-2.5 + 0.8125 * e2);
    const double g310 = 1.0 + 2.0 * e2;
    const double g300 = 1.0 + e2 * (-6.0 + 6.60937 * e2);
    const double f220 = 0.75 * (1.0 + cos_i) * (1.0 + cos_i);
    const double f311 = 0.9375 * sin_i * sin_i * (1.0 + 3.0 * cos_i) - 0.75 * (1.0 + cos_i);
    double f330 = 1.0 + cos_i;
    f330 = 1.875 * f330 * f330 * f330;
    const double del = 3.0 * n * n * aonv * aonv;
    // The factors 2 and 3 match the multiples of lambda in these terms' sines. The degree 3 terms
    // carry one more power of the inverse axis than this one.
    del2_ = 2.0 * del * f220 * g200 * kQ22;
    del3_ = 3.0 * del * f330 * g300 * kQ33 * aonv;
    del1_ = del * f311 * g310 * kQ31 * aonv;
    // The satellite's mean longitude over the turning Earth. Unlike the half-day angle it includes
    // the perigee, so its rate takes in the perigee's drift as well.
    lambda_at_epoch_ = std::fmod(m.mean_anomaly + m.node + m.perigee - theta, kTwoPi);
    lambda_rate_ = epoch.mean_anomaly_rate + (epoch.perigee_rate + epoch.node_rate) - kEarthTurn +
                   mean_anomaly_rate_ + perigee_rate_ + node_rate_ - n;
  }
}

// Gives the slopes at one point of the integration: lambda's rate, the mean motion's rate and that
// rate's own derivative. t matters for the half-day case alone, where it moves the perigee.
Sgp4DeepSpace::ResonanceRates Sgp4DeepSpace::resonance_rates(double t, double lambda,
                                                             double n) const {
  ResonanceRates r;
  r.l_dot = n + lambda_rate_;
  if (resonance_ == Resonance::one_day) {
    r.n_dot = del1_ * std::sin(lambda - kFasx2) + del2_ * std::sin(2.0 * (lambda - kFasx4)) +
              del3_ * std::sin(3.0 * (lambda - kFasx6));
    // The derivative of n_dot by lambda, which is why the second and third terms gain the factors
    // 2 and 3. The multiplication by l_dot at the end makes it a derivative by time.
    r.n_ddot = del1_ * std::cos(lambda - kFasx2) + 2.0 * del2_ * std::cos(2.0 * (lambda - kFasx4)) +
               3.0 * del3_ * std::cos(3.0 * (lambda - kFasx6));
  } else {
    // The perigee moves with the oblateness alone here.
    const double w = perigee_at_epoch_ + perigee_j2_rate_ * t;
    const double w2 = w + w;
    const double l2 = lambda + lambda;
    // Both sums must list the same ten terms with the same angles. In n_ddot the four terms in l2
    // are gathered under a common factor of 2, and the perigee is treated as standing still.
    r.n_dot = d2201_ * std::sin(w2 + lambda - kG22) + d2211_ * std::sin(lambda - kG22) +
              d3210_ * std::sin(w + lambda - kG32) + d3222_ * std::sin(-w + lambda - kG32) +
              d4410_ * std::sin(w2 + l2 - kG44) + d4422_ * std::sin(l2 - kG44) +
              d5220_ * std::sin(w + lambda - kG52) + d5232_ * std::sin(-w + lambda - kG52) +
              d5421_ * std::sin(w + l2 - kG54) + d5433_ * std::sin(-w + l2 - kG54);
    r.n_ddot = d2201_ * std::cos(w2 + lambda - kG22) + d2211_ * std::cos(lambda - kG22) +
               d3210_ * std::cos(w + lambda - kG32) + d3222_ * std::cos(-w + lambda - kG32) +
               d5220_ * std::cos(w + lambda - kG52) + d5232_ * std::cos(-w + lambda - kG52) +
               2.0 * (d4410_ * std::cos(w2 + l2 - kG44) + d4422_ * std::cos(l2 - kG44) +
                      d5421_ * std::cos(w + l2 - kG54) + d5433_ * std::cos(-w + l2 - kG54));
  }
  // The chain rule's last step, shared by both resonances; it needs l_dot already set.
  r.n_ddot = r.n_ddot * r.l_dot;
  return r;
}

// The node and the perigee are moved first because a resonant orbit's mean anomaly is recovered
// from them at the end. Lambda also holds the oblateness's drift of the node, and for one day of
// the perigee, so the elements passed in must already include it for the two to cancel.
void Sgp4DeepSpace::add_secular(double t, Sgp4Elements& mean) const {
  mean.eccentricity += eccentricity_rate_ * t;
  mean.inclination += inclination_rate_ * t;
  mean.perigee += perigee_rate_ * t;
  mean.node += node_rate_ * t;
  mean.mean_anomaly += mean_anomaly_rate_ * t;
  // Without a resonance the mean motion is left as the caller gave it.
  if (resonance_ == Resonance::none) return;
  if (!std::isfinite(t)) {
    // No count of steps reaches it: no mean motion, and so no position.
    mean.mean_motion = std::numeric_limits<double>::quiet_NaN();
    return;
  }

  // Taylor steps of 720 minutes from the epoch toward t, then the part of a step left. Every
  // call starts again at the epoch: the steps, and so the result, are the same whatever
  // was asked before.
  const double step = t > 0.0 ? kStep : -kStep;
  double at = 0.0, lambda = lambda_at_epoch_, n = mean_motion_;
  ResonanceRates r = resonance_rates(at, lambda, n);
  while (std::fabs(t - at) >= kStep) {
    // Since l_dot is n plus a constant, lambda's second derivative is n_dot. Half the step squared
    // is positive in both directions. Both updates use the slopes from the start of the step,
    // which are renewed after the time has moved on.
    lambda += r.l_dot * step + r.n_dot * kHalfStepSquared;
    n += r.n_dot * step + r.n_ddot * kHalfStepSquared;
    at += step;
    r = resonance_rates(at, lambda, n);
  }
  // Keeps the sign of t and is less than 720 minutes in size; a t of exactly 720 leaves 0.
  const double left = t - at;
  mean.mean_motion = n + r.n_dot * left + r.n_ddot * left * left * 0.5;
  const double lambda_now = lambda + r.l_dot * left + r.n_dot * left * left * 0.5;
  // The sidereal angle moves at the same constant rate that lambda_rate_ took off, so the Earth's
  // turning cancels exactly. Computing the sidereal time afresh for t would leave a small
  // mismatch.
  const double theta = std::fmod(sidereal_at_epoch_ + t * kEarthTurn, kTwoPi);
  // Solves the epoch's definition of lambda for the mean anomaly, replacing the value the plain
  // rate gave above. The result is not brought into one turn.
  mean.mean_anomaly = resonance_ == Resonance::half_day
                          ? lambda_now - 2.0 * mean.node + 2.0 * theta
                          : lambda_now - mean.node - mean.perigee + theta;
}

// The inclination and the eccentricity change first; the sine and cosine of i and the choice of
// branch then use the changed inclination.
void Sgp4DeepSpace::add_periodic(double t, Sgp4Elements& el) const {
  const auto long_period = [t](const Body& b) {
    const double zm = b.mean_anomaly_at_epoch + b.mean_motion * t;
    // The body's true anomaly to first order in its eccentricity. For the Moon at a mean anomaly
    // of 90 degrees it adds 0.1098 radian, about 6.3 degrees.
    const double zf = zm + 2.0 * b.eccentricity * std::sin(zm);
    const double sin_zf = std::sin(zf);
    // f2 equals -cos(2 zf) / 4 and f3 equals -sin(2 zf) / 4, so these terms swing twice in each of
    // the body's revolutions, while the sine terms swing once.
    const double f2 = 0.5 * sin_zf * sin_zf - 0.25;
    const double f3 = -0.5 * sin_zf * std::cos(zf);
    return LongPeriod{b.e2 * f2 + b.e3 * f3, b.i2 * f2 + b.i3 * f3,
                      b.l2 * f2 + b.l3 * f3 + b.l4 * sin_zf,
                      b.gh2 * f2 + b.gh3 * f3 + b.gh4 * sin_zf, b.h2 * f2 + b.h3 * f3};
  };
  const LongPeriod sun = long_period(sun_), moon = long_period(moon_);
  const double pe = sun.e + moon.e, pinc = sun.i + moon.i, pl = sun.l + moon.l;
  const double pgh = sun.gh + moon.gh, ph = sun.h + moon.h;

  el.inclination += pinc;
  el.eccentricity += pe;
  const double sin_i = std::sin(el.inclination), cos_i = std::cos(el.inclination);
  // The limit is about 11.5 degrees. An inclination made negative by pinc also goes to the other
  // branch.
  if (el.inclination >= kLyddaneInclination) {
    const double node_change = ph / sin_i;
    el.perigee += pgh - cos_i * node_change;
    el.node += node_change;
    el.mean_anomaly += pl;
  } else {
    // sin i sin(node) and sin i cos(node), and the longitude M + perigee + cos i node.
    const double sin_node = std::sin(el.node), cos_node = std::cos(el.node);
    // The first-order change of sin i sin(node) and, in q, of sin i cos(node). ph is sin i times
    // the node's shift, so it enters without a division.
    const double p = sin_i * sin_node + (ph * cos_node + pinc * cos_i * sin_node);
    const double q = sin_i * cos_node + (-ph * sin_node + pinc * cos_i * cos_node);
    // The node is multiplied by cos i in the longitude, so a whole turn more or less would change
    // the result. It is therefore reduced before the longitude is formed, and the new node must
    // stay on the same turn.
    el.node = std::fmod(el.node, kTwoPi);
    const double longitude =
        el.mean_anomaly + el.perigee + cos_i * el.node + (pl + pgh - pinc * el.node * sin_i);
    const double old_node = el.node;
    // A node that was 4.0 comes back as about -2.28. The difference is more than pi and the new
    // value is the smaller, so the line below adds a turn and gives 4.0 again.
    el.node = std::atan2(p, q);
    // atan2 answers in -pi..pi: keep the node on the same turn as before.
    if (std::fabs(old_node - el.node) > kPi) el.node += el.node < old_node ? kTwoPi : -kTwoPi;
    // The mean anomaly takes its own shift before the perigee is set to whatever remains of the
    // longitude; the other way round, pl would be counted twice.
    el.mean_anomaly += pl;
    el.perigee = longitude - el.mean_anomaly - cos_i * el.node;
  }
  // An inclination of -0.01 with node 1.0 and perigee 2.0 becomes 0.01, 4.1416 and -1.1416. The
  // node and the perigee keep their sum, and neither is reduced to one turn here.
  if (el.inclination < 0.0) {
    el.inclination = -el.inclination;
    el.node += kPi;
    el.perigee -= kPi;
  }
}

}  // namespace sky
