#include "orbit/normalize_longitude.h"

#include <cmath>

#include "orbit/orbit_constants.h"

namespace orbit {

namespace {

// Up to 2^27 every step of 360 is exact in single precision, so taking whole turns off with
// fmod (exact as well) lands on the value the stepping would reach. Far beyond, a step no
// longer changes the single and stepping would never end.
constexpr float kSteppingLimitDeg = 10.0f * kDegreesPerTurn;

// Out of line, so that it runs only when called for: clang makes fmod an instruction it may
// compute on both sides of a branch, which would take a remainder at every step.
[[gnu::noinline]] float whole_turns_off(float angle_deg) {
  return std::fmod(angle_deg, kDegreesPerTurn);
}

}  // namespace

float normalize_longitude(float angle_deg) {
  float x = angle_deg;
  if (std::fabs(x) > kSteppingLimitDeg) x = whole_turns_off(x);
  // Both tests afresh after each step: an angle just past one end moves to the other end's
  // side, and each end itself stays as it is.
  while (x < -kHalfTurnDeg || x > kHalfTurnDeg) {
    if (x < -kHalfTurnDeg) {
      x += kDegreesPerTurn;
    } else if (x > kHalfTurnDeg) {
      x -= kDegreesPerTurn;
    }
  }
  return x;
}

}  // namespace orbit
