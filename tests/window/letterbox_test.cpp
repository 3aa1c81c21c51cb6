// The emulated screen's place in the window: the largest 4:3 rectangle, centred.
#include "hosts/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace sdl {
namespace {

TEST(Letterbox, FitsTheLargestCentredFourByThree) {
  struct Case {
    int out_w, out_h;
    Rect box;
  };
  // clang-format off
  const Case cases[] = {
      {960,  720,  {0,   0,   960,  720}},   // 4:3 fills the window
      {1024, 768,  {0,   0,   1024, 768}},
      {1920, 1080, {240, 0,   1440, 1080}},  // wide: bars left and right
      {1001, 700,  {34,  0,   933,  700}},
      {800,  1000, {0,   200, 800,  600}},   // tall: bars above and below
      {641,  1000, {0,   260, 641,  480}},
      {0,    0,    {0,   0,   0,    0}},     // a minimised window
  };
  // clang-format on
  for (const Case& c : cases) {
    const Rect r = letterbox_4_3(c.out_w, c.out_h);
    const auto name = std::to_string(c.out_w) + "x" + std::to_string(c.out_h);
    EXPECT_EQ(r.x, c.box.x) << name;
    EXPECT_EQ(r.y, c.box.y) << name;
    EXPECT_EQ(r.w, c.box.w) << name;
    EXPECT_EQ(r.h, c.box.h) << name;
    // Inside the window, centred to the pixel, touching two opposite sides.
    EXPECT_LE(r.x + r.w, c.out_w) << name;
    EXPECT_LE(r.y + r.h, c.out_h) << name;
    EXPECT_LE(std::abs((c.out_w - r.x - r.w) - r.x), 1) << name;
    EXPECT_LE(std::abs((c.out_h - r.y - r.h) - r.y), 1) << name;
    EXPECT_TRUE(r.w == c.out_w || r.h == c.out_h) << name;
  }
}

}  // namespace
}  // namespace sdl
