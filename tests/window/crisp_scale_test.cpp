// Sharp scaling: whole factors with nearest neighbour, a linear filter only between whole
// steps.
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

// The room holds every mode's enlargement: in a 960x720 box CGA's 3 x 320 is the widest and
// EGA's 2 x 350 the tallest.
TEST(CrispScale, TheEnlargedRoomHoldsEveryModesEnlargement) {
  EXPECT_EQ(pacing::enlarged_room(640, 480), (pacing::EnlargedRoom{640, 480}));
  EXPECT_EQ(pacing::enlarged_room(1280, 960), (pacing::EnlargedRoom{1280, 960}));
  EXPECT_EQ(pacing::enlarged_room(960, 720), (pacing::EnlargedRoom{960, 700}));
  EXPECT_EQ(pacing::enlarged_room(300, 225), (pacing::EnlargedRoom{640, 480}));
  for (const auto& [box_w, box_h] :
       {std::pair{640, 480}, std::pair{1000, 750}, std::pair{1920, 1440}, std::pair{683, 512}}) {
    const pacing::EnlargedRoom room = pacing::enlarged_room(box_w, box_h);
    for (const platform::VideoModeInfo& mode : platform::kVideoModes) {
      const CrispScale s = crisp_scale(mode.width_px, mode.height_px, box_w, box_h);
      EXPECT_LE(s.factor_x * mode.width_px, room.width) << box_w << "x" << box_h;
      EXPECT_LE(s.factor_y * mode.height_px, room.height) << box_w << "x" << box_h;
    }
  }
}

TEST(EnlargeNearest, EveryPixelBecomesAnEvenBlockInItsColour) {
  // A 3x2 picture in rows 4 words apart (the fourth word is padding, never read).
  const std::vector<std::uint32_t> picture = {0x010203, 0x111213, 0x212223, 0xdead,
                                              0x313233, 0x414243, 0x515253, 0xbeef};
  for (const auto& [fx, fy] :
       {std::pair{1, 1}, std::pair{2, 2}, std::pair{2, 3}, std::pair{4, 1}}) {
    const int out_pitch = 3 * fx + 1;  // one word of padding the enlargement must leave alone
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(out_pitch * 2 * fy), 0xfeed);
    enlarge_nearest(picture.data(), 3, 2, 4, fx, fy, pixels.data(), out_pitch);
    for (int y = 0; y < 2 * fy; ++y) {
      for (int x = 0; x < out_pitch; ++x) {
        const std::uint32_t expected =
            x == 3 * fx ? 0xfeed : picture[static_cast<std::size_t>((y / fy) * 4 + x / fx)];
        EXPECT_EQ(pixels[static_cast<std::size_t>(y * out_pitch + x)], expected)
            << fx << "x" << fy << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace sdl
