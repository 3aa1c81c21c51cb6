// SGP4, the model two-line element sets are made for (Hoots and Roehrich, Spacetrack Report
// No. 3, 1980, as revised by Vallado, Crawford, Hujsak and Kelso, 2006), with the WGS-72
// constants those sets are fitted with, in the revision's "improved" mode. The whole model:
// drag, and for periods of 225 minutes and more the Sun's, the Moon's and the resonances'
// terms (sgp4_deep_space.h).
#pragma once

#include <optional>
#include <string_view>

#include "sky/element_set.h"
#include "sky/sgp4_deep_space.h"

namespace sky {

// The faults of the model, numbered as SGP4's own error codes. Its code 5 (the epoch's
// elements below the surface) is not given: the revised model runs such a set until its
// position is below the surface, 6.
enum class Sgp4Fault {
  none = 0,
  eccentricity_out_of_range = 1,  // the mean eccentricity left 0..1
  mean_motion_not_positive = 2,
  perturbed_eccentricity_out_of_range = 3,  // the Sun's and the Moon's terms took it out
  semi_latus_rectum_negative = 4,
  decayed = 6,  // the position lies below the Earth's surface
};

// For a message: "the orbit has decayed" and the like.
std::string_view sgp4_fault_text(Sgp4Fault fault);

// The true equator, mean equinox frame of SGP4's output, in km and km/s.
struct TemeState {
  double x_km = 0, y_km = 0, z_km = 0;
  double vx_km_s = 0, vy_km_s = 0, vz_km_s = 0;
};

struct Sgp4Position {
  TemeState state;
  Sgp4Fault fault = Sgp4Fault::none;
};

// The element set's constants, worked out once. A position depends on nothing but the set
// and the moment: the resonance's integration starts at the epoch on every call.
class Sgp4 {
 public:
  explicit Sgp4(const ElementSet& set);

  Sgp4Position at_minutes_since_epoch(double minutes) const;
  Sgp4Position at(UtcMoment moment) const;

  bool deep_space() const { return deep_space_; }
  UtcMoment epoch() const { return epoch_; }

 private:
  // What the J2 and J3 periodic terms take of the inclination: the epoch's for a near-Earth
  // object, the one the Sun and the Moon perturb for a deep-space one.
  struct InclinationTerms {
    double cos_i = 0, sin_i = 0, three_cos2_minus_1 = 0, one_minus_cos2 = 0;
    double seven_cos2_minus_1 = 0, long_period_l = 0, long_period_ay = 0;
  };
  static InclinationTerms inclination_terms(double inclination);

  UtcMoment epoch_;
  bool deep_space_ = false;
  bool simple_drag_ = false;  // deep space, or perigee below 220 km: no higher drag terms
  // The mean elements at the epoch, radians and Earth radii per minute.
  double inclination_ = 0, node_ = 0, eccentricity_ = 0, perigee_ = 0, mean_anomaly_ = 0;
  double mean_motion_ = 0;  // Brouwer's, recovered from the set's Kozai mean motion
  double bstar_ = 0;
  // The secular rates of the Earth's oblateness.
  double mean_anomaly_rate_ = 0, perigee_rate_ = 0, node_rate_ = 0;
  // The drag's coefficients.
  double eta_ = 0, c1_ = 0, c4_ = 0, c5_ = 0, d2_ = 0, d3_ = 0, d4_ = 0;
  double node_drag_ = 0, perigee_drag_ = 0, mean_anomaly_drag_ = 0;
  double t2_ = 0, t3_ = 0, t4_ = 0, t5_ = 0;
  double cube_at_epoch_ = 0, sin_mean_anomaly_at_epoch_ = 0;
  InclinationTerms at_epoch_;
  std::optional<Sgp4DeepSpace> deep_terms_;
};

}  // namespace sky
