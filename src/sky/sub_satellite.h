// Where an object of an element set is over the Earth at a moment, and the on-orbit start's
// answers that put the program's model there: SGP4's frame turned by the sidereal time, the
// point below the object on the WGS-84 ellipsoid.
#pragma once

#include <string>

#include "sky/element_set.h"
#include "sky/sgp4.h"
#include "sky/sphere.h"

namespace sky {

// SGP4's frame turned about its pole by the mean sidereal time (UT1 taken as UTC; polar
// motion left out), in km.
EarthFixedKm earth_fixed_of(const TemeState& state, UtcMoment moment);

// Latitude on the WGS-84 ellipsoid (the normal's angle with the equator), longitude -180..180
// east positive, height above the ellipsoid.
struct Geodetic {
  double lat_deg = 0.0;
  double lon_deg = 0.0;
  double altitude_km = 0.0;
};
Geodetic geodetic_of(const EarthFixedKm& position);

struct OnOrbitStart {
  Sgp4Fault fault = Sgp4Fault::none;  // when not none, the rest is not set
  Geodetic below;
  bool north_going = true;  // the latitude grows (true at the northern turning point too)
  double period_min = 0.0;  // from the set's mean motion
  double inclination_deg = 0.0;
};
OnOrbitStart on_orbit_start(const ElementSet& set, UtcMoment moment);

// The start's answers as a user types them: latitude and longitude in degrees and whole
// minutes with their letter ("51,38,N"), the movement letter, and the period and the
// inclination with two decimals.
struct OnOrbitAnswerText {
  std::string latitude;
  std::string longitude;
  std::string movement;
  std::string period_min;
  std::string inclination_deg;
};
OnOrbitAnswerText on_orbit_answer_text(const OnOrbitStart& start);

}  // namespace sky
