// The sine of the ground track's step, the same bit for bit in every build. The C libraries
// of the native and the page builds compute sines in different ways, which may differ in
// the last bit; this is fdlibm's algorithm (by way of FreeBSD's msun) for the arguments
// the step takes, with less than one unit in the last place of error. Inline, so that the
// catch-up's loop calls nothing for it.
//
// ====================================================
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//
// Developed at SunSoft, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this
// software is freely granted, provided that this notice
// is preserved.
// ====================================================
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace orbit {
namespace sine_detail {

// Beyond this the reduction below loses bits: the C library takes over. The step's
// arguments stay within two turns.
constexpr double kReducedUpTo = 0x1p20 * 1.5707963267948966;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kTiny = 0x1p-26;  // below it, the sine is the argument itself

constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three pieces of 33 bits, each with the rest after it.
constexpr double kPiOver2Part1 = 1.57079632673412561417e+00;
constexpr double kPiOver2Rest1 = 6.07710050650619224932e-11;
constexpr double kPiOver2Part2 = 6.07710050630396597660e-11;
constexpr double kPiOver2Rest2 = 2.02226624879595063154e-21;
constexpr double kPiOver2Part3 = 2.02226624871116645580e-21;
constexpr double kPiOver2Rest3 = 8.47842766036889956997e-32;

// The kernels' polynomials on -pi/4..pi/4.
constexpr double kS1 = -1.66666666666666324348e-01;
constexpr double kS2 = 8.33333333332248946124e-03;
constexpr double kS3 = -1.98412698298579493134e-04;
constexpr double kS4 = 2.75573137070700676789e-06;
constexpr double kS5 = -2.50507602534068634195e-08;
constexpr double kS6 = 1.58969099521155010221e-10;
constexpr double kC1 = 4.16666666666666019037e-02;
constexpr double kC2 = -1.38888888888741095749e-03;
constexpr double kC3 = 2.48015872894767294178e-05;
constexpr double kC4 = -2.75573143513906633035e-07;
constexpr double kC5 = 2.08757232129817482790e-09;
constexpr double kC6 = -1.13596475577881948265e-11;

// The sine's polynomial beyond its first term, in z = x * x.
inline double sin_polynomial(double z) {
  const double w = z * z;
  return kS2 + z * (kS3 + z * kS4) + z * w * (kS5 + z * kS6);
}

// sin and cos of x + y, |x + y| <= pi/4, y the tail of x.
inline double sin_kernel(double x, double y) {
  const double z = x * x;
  const double v = z * x;
  return x - ((z * (0.5 * y - v * sin_polynomial(z)) - y) - v * kS1);
}

inline double cos_kernel(double x, double y) {
  const double z = x * x;
  const double w = z * z;
  const double r = z * (kC1 + z * (kC2 + z * kC3)) + w * w * (kC4 + z * (kC5 + z * kC6));
  const double half_z = 0.5 * z;
  const double one_less = 1.0 - half_z;
  return one_less + (((1.0 - one_less) - half_z) + (z * r - x * y));
}

// One more piece of pi/2 taken off, n times over: `rest` and `subtract` as the piece before
// left them (rest - subtract is the reduced argument so far).
inline void take_next_piece(double n, double piece, double piece_rest, double& rest,
                            double& subtract) {
  const double before = rest;
  subtract = n * piece;
  rest = before - subtract;
  subtract = n * piece_rest - ((before - rest) - subtract);
}

inline int biased_exponent(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);  // libc++ 13 has no std::bit_cast
  return static_cast<int>(bits >> 52 & 0x7ff);
}

}  // namespace sine_detail

inline double sine(double x) {
  using namespace sine_detail;
  const double size = std::fabs(x);
  if (size <= kQuarterPi) {
    if (size < kTiny) return x;
    const double z = x * x;
    return x + z * x * (kS1 + z * sin_polynomial(z));
  }
  if (!(size < kReducedUpTo)) return std::sin(x);  // also NaN and the infinities

  // x = n pi/2 + (head + tail), taking more pieces of pi/2 where the first cancels.
  const double n = std::nearbyint(x * kTwoOverPi);
  double rest = x - n * kPiOver2Part1;
  double subtract = n * kPiOver2Rest1;
  double head = rest - subtract;
  const int exponent = biased_exponent(x);
  if (exponent - biased_exponent(head) > 16) {
    take_next_piece(n, kPiOver2Part2, kPiOver2Rest2, rest, subtract);
    head = rest - subtract;
    if (exponent - biased_exponent(head) > 49) {
      take_next_piece(n, kPiOver2Part3, kPiOver2Rest3, rest, subtract);
      head = rest - subtract;
    }
  }
  const double tail = (rest - head) - subtract;
  switch (static_cast<std::int32_t>(n) & 3) {
    case 0:
      return sin_kernel(head, tail);
    case 1:
      return cos_kernel(head, tail);
    case 2:
      return -sin_kernel(head, tail);
    default:
      return -cos_kernel(head, tail);
  }
}

}  // namespace orbit
