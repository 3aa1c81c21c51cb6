// Mission minutes and steps are counted exactly. Below 2^24 a count is the single it has
// always been (a fraction of a minute keeps a single's precision); from 2^24 on, where a
// single no longer tells one minute from the next, it is a whole number of minutes.
#pragma once

#include <cmath>

namespace mission {

// Where a single stops counting every whole number.
inline constexpr double kSingleCountLimit = 16777216.0;

// A mission time or step count as stored.
inline double count_minutes(double minutes) {
  if (std::fabs(minutes) < kSingleCountLimit) return static_cast<float>(minutes);
  return std::nearbyint(minutes);  // halves to even, as a single rounds
}

}  // namespace mission
