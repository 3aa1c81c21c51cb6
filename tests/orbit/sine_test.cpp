#include "orbit/sine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using orbit::sine;

// The error in units of the last place of the double result, against the long double sine.
double ulps_off(double x) {
  const double got = sine(x);
  const long double exact = std::sin(static_cast<long double>(x));
  const double ulp =
      std::nextafter(std::fabs(got), std::numeric_limits<double>::infinity()) - std::fabs(got);
  return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / ulp);
}

// Every argument the step can give (two turns either way) and a little beyond, within one
// unit in the last place: a wrong constant or a lost tail shows as thousands of units.
TEST(Sine, WithinOneUnitInTheLastPlaceOverTwoTurns) {
  std::vector<double> arguments;
  constexpr int kSweep = 400000;
  const double span = 2 * 6.2831855 + 0.2;
  for (int i = 0; i <= kSweep; ++i) arguments.push_back(-span / 2 + span * i / kSweep);
  std::mt19937_64 random(41);
  std::uniform_real_distribution<double> anywhere(-span / 2, span / 2);
  for (int i = 0; i < 400000; ++i) arguments.push_back(anywhere(random));
  // Next to the multiples of pi/2, where the first piece of pi/2 cancels and the second and
  // third must be taken; and either side of pi/4, where the reduction begins.
  for (int k = -4; k <= 4; ++k) {
    double x = k * 1.5707963267948966;
    for (int step = 0; step < 40; ++step) x = std::nextafter(x, -INFINITY);
    for (int step = 0; step < 80; ++step) {
      arguments.push_back(x);
      x = std::nextafter(x, INFINITY);
    }
  }
  for (double x : {0x1.921fb54442d18p-1, 0x1.921fb54442d19p-1, -0x1.921fb54442d18p-1}) {
    arguments.push_back(x);
  }

  double worst = 0;
  double worst_at = 0;
  for (double x : arguments) {
    if (x == 0) continue;
    const double off = ulps_off(x);
    if (off > worst) {
      worst = off;
      worst_at = x;
    }
  }
  EXPECT_LT(worst, 1.0) << "at " << worst_at;
}

TEST(Sine, EdgesAndTheLibraryBeyondItsRange) {
  EXPECT_EQ(sine(0.0), 0.0);
  EXPECT_TRUE(std::signbit(sine(-0.0)));
  EXPECT_EQ(sine(1e-300), 1e-300);  // tiny arguments are their own sine
  EXPECT_EQ(sine(-0x1p-27), -0x1p-27);
  EXPECT_TRUE(std::isnan(sine(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(sine(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(sine(-std::numeric_limits<double>::infinity())));
  for (double far : {1e7, -3.5e12, 1e300}) EXPECT_EQ(sine(far), std::sin(far)) << far;
  // Odd, as the sine is: the reduction treats both signs alike.
  for (double x : {0.5, 1.0, 2.5, 3.14159, 4.0, 5.5, 6.28318}) EXPECT_EQ(sine(-x), -sine(x)) << x;
}

}  // namespace
