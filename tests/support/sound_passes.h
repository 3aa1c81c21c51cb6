// A pass list every host can show: each moment, elevation and azimuth a number, azimuths
// within 0..360.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "sky/passes.h"

namespace test_support {

inline void expect_sound_passes(const sky::PassList& list) {
  for (const sky::Pass& pass : list.passes) {
    for (const sky::SkyPoint& point :
         {pass.rise.value_or(pass.highest), pass.highest, pass.set.value_or(pass.highest)}) {
      EXPECT_TRUE(std::isfinite(point.minute) && std::isfinite(point.elevation_deg) &&
                  std::isfinite(point.azimuth_deg));
      EXPECT_GE(point.azimuth_deg, 0);
      EXPECT_LT(point.azimuth_deg, 360);
    }
  }
}

}  // namespace test_support
