// One-dimensional searches on a bracketing interval, for smooth functions of time.
#pragma once

#include <algorithm>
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

// Golden sections that narrow a bracket of `width` to `tolerance` or less.
inline int golden_steps_within(double width, double tolerance) {
  if (!(width > tolerance) || !(tolerance > 0)) return 0;
  return static_cast<int>(std::ceil(std::log(tolerance / width) / std::log(kInverseGolden)));
}

// The moment of the largest `value(t)` in [low, high], for a value with one peak there,
// after `steps` golden sections.
template <typename Value>
double golden_maximum(const Value& value, double low, double high, int steps = kGoldenSteps) {
  double left = high - kInverseGolden * (high - low);
  double right = low + kInverseGolden * (high - low);
  double left_value = value(left);
  double right_value = value(right);
  for (int i = 0; i < steps; ++i) {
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

// An even grid over [low, high] with steps of at most `most`: moment(k) for k = 0..count.
class Grid {
 public:
  Grid(double low, double high, double most)
      : low_(low),
        high_(high),
        count_(std::max(1LL, std::llround(std::ceil((high - low) / most)))),
        step_((high - low) / static_cast<double>(count_)) {}
  long long count() const { return count_; }
  double step() const { return step_; }
  double moment(long long k) const {
    return k == count_ ? high_ : low_ + step_ * static_cast<double>(k);
  }

 private:
  double low_;
  double high_;
  long long count_;
  double step_;
};

// The moment of the largest `value(t)` in [low, high]: the best moment of an even grid with
// steps of at most `most`, then the peak searched for a step either side of it (never worse
// than the grid's best).
template <typename Value>
double grid_maximum(const Value& value, double low, double high, double most,
                    int steps = kGoldenSteps) {
  const Grid grid(low, high, most);
  double best = low;
  double best_value = value(low);
  for (long long k = 1; k <= grid.count(); ++k) {
    const double t = grid.moment(k);
    const double v = value(t);
    if (v > best_value) {
      best = t;
      best_value = v;
    }
  }
  const double found = golden_maximum(value, std::max(low, best - grid.step()),
                                      std::min(high, best + grid.step()), steps);
  return value(found) >= best_value ? found : best;
}

}  // namespace sky
