#include "orbit/normalize_longitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using orbit::normalize_longitude;

TEST(NormalizeLongitude, KeepsBothEndsAndSteps) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {
      {180.0f, 180.0f},    {-180.0f, -180.0f}, {180.5f, -179.5f},    {541.0f, -179.0f},
      {-540.0f, -180.0f},  {540.0f, 180.0f},   {-180.5f, 179.5f},    {360.0f, 0.0f},
      {-360.0f, 0.0f},     {0.0f, 0.0f},       {-79.82f, -79.82f},   {3600.0f, 0.0f},
      {-3780.0f, -180.0f}, {3780.0f, 180.0f},  {3781.25f, -178.75f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(normalize_longitude(c.in), c.out) << c.in;
  }
}

// The stepping exactly as written, one single-precision step of 360 at a time.
float stepped(float x) {
  while (x < -180.0f || x > 180.0f) {
    if (x < -180.0f) {
      x = x + 360.0f;
    } else if (x > 180.0f) {
      x = x - 360.0f;
    }
  }
  return x;
}

// Angles many turns out are reduced in one go; that must land where stepping would.
TEST(NormalizeLongitude, FarAnglesLandWhereSteppingWould) {
  // Eighths are exact singles here, so the float counter visits every one of them.
  for (float x = 3000.0f; x < 4500.0f; x += 0.125f) {  // NOLINT(cert-flp30-c)
    ASSERT_EQ(normalize_longitude(x), stepped(x)) << x;
    ASSERT_EQ(normalize_longitude(-x), stepped(-x)) << -x;
  }
  for (float x : {3600.0f, 3780.0f, 1e5f + 0.5f, 1234567.75f, 9.9e6f + 180.0f}) {
    EXPECT_EQ(normalize_longitude(x), stepped(x)) << x;
    EXPECT_EQ(normalize_longitude(-x), stepped(-x)) << -x;
  }
}

TEST(NormalizeLongitude, HugeAndNonFiniteAnglesEnd) {
  // Beyond 2^27 a single step of 360 is no longer exact, so stepping would drift.
  for (float x : {1.5e8f, -5e8f, 3.0e9f, 1e30f, -1e30f, std::numeric_limits<float>::max()}) {
    const float y = normalize_longitude(x);
    EXPECT_GE(y, -180.0f) << x;
    EXPECT_LE(y, 180.0f) << x;
    EXPECT_EQ(std::remainder(std::fmod(double{x}, 360.0) - y, 360.0), 0.0) << x;  // whole turns
  }
  EXPECT_TRUE(std::isnan(normalize_longitude(std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(normalize_longitude(-std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(normalize_longitude(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
