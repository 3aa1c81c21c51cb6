// SGP4's deep-space terms (periods of 225 minutes and more), as Spacetrack Report No. 3 gives
// them and its 2006 revision arranges them: the Sun's and the Moon's secular and long-period
// effects, and the resonances of 12-hour and one-day orbits with the Earth's gravity field.
// The constructor works out the epoch's coefficients (dscom and dsinit); add_secular is
// dspace, add_periodic is dpper, in the revision's "improved" mode.
#pragma once

namespace sky {

// Mean or perturbed elements in radians; the mean motion in radians per minute.
struct Sgp4Elements {
  double eccentricity = 0, inclination = 0, node = 0, perigee = 0, mean_anomaly = 0;
  double mean_motion = 0;
};

// What the deep-space terms take of the near-Earth part's epoch.
struct Sgp4DeepSpaceEpoch {
  double days_since_1950 = 0;  // the epoch, from 1950 January 0.0 UT
  Sgp4Elements elements;       // the set's, with Brouwer's mean motion
  double semi_major_axis = 0;  // Brouwer's, in Earth radii
  // The oblateness's secular rates, radians per minute (the mean anomaly's holds the motion).
  double mean_anomaly_rate = 0, perigee_rate = 0, node_rate = 0;
};

class Sgp4DeepSpace {
 public:
  explicit Sgp4DeepSpace(const Sgp4DeepSpaceEpoch& epoch);

  // The Sun's and the Moon's secular rates over t minutes from the epoch, and for a resonant
  // orbit its mean motion and mean anomaly, integrated from the epoch on every call.
  void add_secular(double t, Sgp4Elements& mean) const;
  // The Sun's and the Moon's long-period terms (the mean motion is left alone). Below 0.2
  // radian of inclination they go through sin i times the node's sine and cosine, as
  // Lyddane has it, so that a small inclination does not divide; a negative inclination is
  // turned back with the node and the perigee (the same orbit, its elements in range).
  void add_periodic(double t, Sgp4Elements& elements) const;

 private:
  // The Sun or the Moon as the orbit feels it: its mean anomaly and the long-period
  // coefficients of e, i, the mean anomaly (l), perigee and node (gh) and the node (h).
  struct Body {
    double mean_anomaly_at_epoch = 0, mean_motion = 0, eccentricity = 0;
    double e2 = 0, e3 = 0, i2 = 0, i3 = 0, l2 = 0, l3 = 0, l4 = 0;
    double gh2 = 0, gh3 = 0, gh4 = 0, h2 = 0, h3 = 0;
  };
  enum class Resonance { none, one_day, half_day };
  struct ResonanceRates {
    double n_dot = 0, n_ddot = 0, l_dot = 0;
  };

  ResonanceRates resonance_rates(double t, double lambda, double n) const;

  Body sun_, moon_;
  // The Sun's and the Moon's secular rates together.
  double eccentricity_rate_ = 0, inclination_rate_ = 0, mean_anomaly_rate_ = 0;
  double perigee_rate_ = 0, node_rate_ = 0;

  Resonance resonance_ = Resonance::none;
  double sidereal_at_epoch_ = 0;  // Greenwich mean sidereal time, radians
  double mean_motion_ = 0;        // Brouwer's
  double perigee_at_epoch_ = 0, perigee_j2_rate_ = 0;
  // The resonant angle at the epoch and its rate less the mean motion.
  double lambda_at_epoch_ = 0, lambda_rate_ = 0;
  // One day: the terms of the gravity field's (2,2), (3,1) and (3,3) harmonics.
  double del1_ = 0, del2_ = 0, del3_ = 0;
  // Half a day: the terms of the harmonics of degrees 2 to 5 that resonate.
  double d2201_ = 0, d2211_ = 0, d3210_ = 0, d3222_ = 0, d4410_ = 0, d4422_ = 0;
  double d5220_ = 0, d5232_ = 0, d5421_ = 0, d5433_ = 0;
};

}  // namespace sky
