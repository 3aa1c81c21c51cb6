// One-dimensional searches on a bracketing interval, for smooth functions of time.
#pragma once

#include <cmath>

namespace sky {

inline constexpr int kBisections = 40;   // a minute's bracket to about 5e-11 min
inline constexpr int kGoldenSteps = 60;  // a minute's bracket to about 3e-13 min
inline constexpr double kInverseGolden = 0.6180339887498949;

// The moment in [low, high] where `above(t)` changes, `above(low)` differing from
// `above(high)`: the end of the last bracket at which `above` holds, so that a rise or a set
// is itself above, even where the function is too rough for the bracket to tell.
template <typename Above>
double bisect_change(const Above& above, double low, double high) {
  const bool low_above = above(low);
  for (int i = 0; i < kBisections; ++i) {
    const double middle = (low + high) / 2;
    if (above(middle) == low_above) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low_above ? low : high;
}

// The moment of the largest `value(t)` in [low, high], for a value with one peak there.
template <typename Value>
double golden_maximum(const Value& value, double low, double high) {
  double left = high - kInverseGolden * (high - low);
  double right = low + kInverseGolden * (high - low);
  double left_value = value(left);
  double right_value = value(right);
  for (int i = 0; i < kGoldenSteps; ++i) {
    if (left_value < right_value) {
      low = left;
      left = right;
      left_value = right_value;
      right = low + kInverseGolden * (high - low);
      right_value = value(right);
    } else {
      high = right;
      right = left;
      right_value = left_value;
      left = high - kInverseGolden * (high - low);
      left_value = value(left);
    }
  }
  return (low + high) / 2;
}

}  // namespace sky
