// Fixed values of the orbit model. All are singles: where a decimal has no exact single,
// the single below is the value in force, and formulas widen these singles to double.
#pragma once

#include "platform/clock.h"

namespace orbit {

// The reference orbit that every other orbit is scaled from (Kepler's third law).
inline constexpr float kReferenceAltitudeKm = 35785.0f;
inline constexpr float kReferencePeriodMin = 1440.0f;
inline constexpr float kModelEarthRadiusKm = 6359.0f;
inline constexpr float kPeriodExponent = 1.5f;
inline constexpr float kAltitudeExponent = 0.6666666865348816f;  // 2/3 as a single

// A little above 1440, so that the reference orbit still has a finite ground period.
inline constexpr float kEarthTurnMin = 1440.0009765625f;
inline constexpr float kDegreesPerTurn = 360.0f;
inline constexpr float kHalfTurnDeg = 180.0f;
inline constexpr float kQuarterTurnDeg = 90.0f;

// The velocity is measured from a different radius than the period.
inline constexpr float kVelocityRadiusKm = 6378.38818359375f;
// The single just below the nearest single to pi; used for every degree-radian conversion.
inline constexpr float kPi = 3.1415925f;
// Degrees to radians with it, in the order "x pi / 180".
constexpr double program_radians(double angle_deg) {
  return angle_deg * double{kPi} / kHalfTurnDeg;
}
inline constexpr float kVelocityFactor = 120.0f;  // 2 (diameter) x 60 minutes per hour

// The clock's units as the singles the model computes with.
inline constexpr float kMinutesPerDay = platform::kMinutesPerDay;
inline constexpr float kHoursPerDay = platform::kHoursPerDay;
inline constexpr float kMinutesPerHour = platform::kMinutesPerHour;

// The launch's first minutes before the track begins: taken off a mission time worked out
// from the clock, and added back when a catch-up ends.
inline constexpr float kTakeOffMin = 8.0f;
inline constexpr float kAscentSteps = 90.0f;

// Launch ascent: a low first stage, then fractions of the orbit's altitude.
inline constexpr float kFirstStageAltitudeKm = 50.0f;
inline constexpr float kFirstStageVelocityKmh = 2637.0f;
inline constexpr float kQuarterStageVelocityKmh = 5843.0f;
inline constexpr float kHalfStageVelocityKmh = 9079.0f;
inline constexpr float kThreeQuarterStageVelocityKmh = 28387.0f;
inline constexpr float kQuarterFraction = 0.25f;
inline constexpr float kHalfFraction = 0.5f;
inline constexpr float kThreeQuarterFraction = 0.75f;

// Where the stages change, as fractions of the ascent length (90 steps: 13, 22, 31, 40, 45,
// 67). The shown altitude runs ahead of the working one.
inline constexpr float kShownFirstStageEnd = 0.15f;
inline constexpr float kQuarterStageStart = 0.25f;
inline constexpr float kShownHalfStageStart = 0.35f;
inline constexpr float kShownThreeQuarterStageStart = 0.45f;
inline constexpr float kHalfStageStart = 0.5f;
inline constexpr float kThreeQuarterStageStart = 0.75f;

}  // namespace orbit
