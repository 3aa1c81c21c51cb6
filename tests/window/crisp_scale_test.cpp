// Sharp scaling: whole factors with nearest neighbour, a linear filter only between whole
// steps, and a first window size that fits the desktop.
#include "hosts/sdl/crisp_scale.h"

#include <gtest/gtest.h>

#include <string>

namespace sdl {
namespace {

TEST(CrispScale, WholeFactorsFirstAndLinearOnlyBetweenThem) {
  struct Case {
    int src_w, src_h, box_w, box_h;
    CrispScale scale;
  };
  // clang-format off
  const Case cases[] = {
      {640, 480, 640,  480,  {1, 1, false}},  // native
      {640, 480, 1280, 960,  {2, 2, false}},  // a whole step: nearest alone
      {640, 480, 1920, 1440, {3, 3, false}},
      {640, 480, 960,  720,  {1, 1, true}},   // 1.5: no whole step up, filtered
      {640, 480, 1440, 1080, {2, 2, true}},   // full screen on 1920x1080
      {640, 350, 960,  720,  {1, 2, true}},   // the EGA mode, stretched to 4:3
      {640, 350, 1280, 960,  {2, 2, true}},
      {320, 200, 1280, 960,  {4, 4, true}},
      {640, 400, 640,  480,  {1, 1, true}},   // text mode
      {640, 480, 320,  240,  {1, 1, true}},   // smaller than native: filtered down
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto name = std::to_string(c.src_w) + "x" + std::to_string(c.src_h) + " in " +
                      std::to_string(c.box_w) + "x" + std::to_string(c.box_h);
    const CrispScale s = crisp_scale(c.src_w, c.src_h, c.box_w, c.box_h);
    EXPECT_EQ(s, c.scale) << name;
    // The enlargement never overshoots the box but for the smallest, native size.
    if (c.box_w >= c.src_w) {
      EXPECT_LE(s.factor_x * c.src_w, c.box_w) << name;
    }
    if (c.box_h >= c.src_h) {
      EXPECT_LE(s.factor_y * c.src_h, c.box_h) << name;
    }
  }
}

TEST(CrispScale, FirstWindowIsTheLargestWholeScaleThatFitsWithItsFrame) {
  struct Case {
    int usable_w, usable_h, scale;
  };
  const Case cases[] = {
      {1920, 1080, 2}, {1920, 1040, 2}, {2560, 1440, 2}, {3840, 2160, 4},
      {1366, 768, 1},  {1024, 700, 1},  {800, 600, 1},   {0, 0, 1},  // never below 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(largest_window_scale(c.usable_w, c.usable_h), c.scale)
        << c.usable_w << "x" << c.usable_h;
  }
}

TEST(EnlargeNearest, EveryPixelBecomesAnEvenBlockInItsColour) {
  platform::RgbImage image{3, 2, {}};
  for (int i = 0; i < 3 * 2; ++i) {
    image.rgb.push_back(static_cast<std::uint8_t>(i));
    image.rgb.push_back(static_cast<std::uint8_t>(10 * i));
    image.rgb.push_back(static_cast<std::uint8_t>(255 - i));
  }
  for (const auto& [fx, fy] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{4, 1}}) {
    std::vector<std::uint32_t> pixels{0xdeadbeef};  // left over from a larger frame
    enlarge_nearest(image, fx, fy, pixels);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(3 * fx * 2 * fy));
    for (int y = 0; y < 2 * fy; ++y) {
      for (int x = 0; x < 3 * fx; ++x) {
        const int i = (y / fy) * 3 + x / fx;
        const std::uint32_t expected = static_cast<std::uint32_t>(i) << 16 |
                                       static_cast<std::uint32_t>(10 * i) << 8 |
                                       static_cast<std::uint32_t>(255 - i);
        EXPECT_EQ(pixels[static_cast<std::size_t>(y * 3 * fx + x)], expected)
            << fx << "x" << fy << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace sdl
